#pragma once

#include <QFrame>

#include <functional>
#include <optional>

class QLabel;
class QLineEdit;

namespace kevra {

class Settings;

/// The size of the label that a host keeps beside its tiles, in the host's settings (`pos::tileHostLabelSize`), whose
/// positions mean what the sale screens make of them; 12 points when they name none.
int hostLabelPointSize(const Settings& marks);

/// A tile of a goods name, one figure of the goods (its points, its time) and its price, a blank for each that is 0.
/// An empty tile shows nothing and cannot be touched.
class FigureTile : public QFrame {
public:
    explicit FigureTile(std::function<void(const QString& code)> touched);

    QString code() const { return m_code; }
    void setItem(const QString& code, const QString& name, const QString& figure, const QString& price);
    /// From now on each setItem() gives the label named "slabel1" of the widget that holds the tile (not the tile's
    /// own name) that size; a host without such a label is left alone.
    void sizeHostLabel(int points) { m_hostLabelPoints = points; }

    QSize sizeHint() const override { return {120, 72}; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(const QString&)> m_touched;
    QString m_code;
    QLabel* m_name;
    QLineEdit* m_figure;
    QLineEdit* m_price;
    std::optional<int> m_hostLabelPoints;
};

} // namespace kevra

#pragma once

#include <QFrame>

#include <functional>

class QLabel;
class QLineEdit;

namespace kevra {

/// A tile of a goods name, one figure of the goods (its points, its time) and its price, a blank for each that is 0.
/// An empty tile shows nothing and cannot be touched.
class FigureTile : public QFrame {
public:
    explicit FigureTile(std::function<void(const QString& code)> touched);

    QString code() const { return m_code; }
    void setItem(const QString& code, const QString& name, const QString& figure, const QString& price);

    QSize sizeHint() const override { return {120, 72}; }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    std::function<void(const QString&)> m_touched;
    QString m_code;
    QLabel* m_name;
    QLineEdit* m_figure;
    QLineEdit* m_price;
};

} // namespace kevra

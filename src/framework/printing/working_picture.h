#pragma once

#include <QVariantAnimation>
#include <QWidget>

namespace kevra {

/// A wheel that turns while it is shown. It starts hidden, and keeps its place.
class WorkingPicture : public QWidget {
public:
    WorkingPicture();

    void setVisible(bool visible) override;

private:
    void paintEvent(QPaintEvent* event) override;

    QVariantAnimation m_angle;
};

} // namespace kevra

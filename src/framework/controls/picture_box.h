#pragma once

#include "framework/controls/callback.h"
#include "framework/controls/control.h"

#include <QImage>
#include <QWidget>

namespace kevra {

/// Shows the picture whose path a field of the record holds, whole and by default undistorted.
class PictureBox : public QWidget, public Control {
    Q_OBJECT

public:
    PictureBox(Screen& screen, const Column& path, QSize size, Hook onDoubleClick);

    void setAspectRatioMode(Qt::AspectRatioMode mode) { m_aspectRatio = mode; }
    void refresh() override;
    QSize sizeHint() const override { return m_size; }

private:
    void paintEvent(QPaintEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    Screen& m_screen;
    Column m_column;
    QSize m_size;
    Qt::AspectRatioMode m_aspectRatio = Qt::KeepAspectRatio;
    Hook m_doubleClick;
    QString m_path;
    QImage m_image;
};

} // namespace kevra

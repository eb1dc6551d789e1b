#include "framework/printing/working_picture.h"

#include "framework/forms/theme.h"

#include <QPainter>

namespace kevra {

WorkingPicture::WorkingPicture()
{
    setObjectName("runboy");
    setAccessibleName("處理中");
    setFixedSize(30, 30);
    QSizePolicy policy = sizePolicy();
    policy.setRetainSizeWhenHidden(true);
    setSizePolicy(policy);

    m_angle.setStartValue(0);
    m_angle.setEndValue(360);
    m_angle.setDuration(1200);
    m_angle.setLoopCount(-1);
    connect(&m_angle, &QVariantAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    hide();
}

void WorkingPicture::setVisible(bool visible)
{
    visible ? m_angle.start() : m_angle.stop();
    QWidget::setVisible(visible);
}

void WorkingPicture::paintEvent(QPaintEvent*)
{
    constexpr int Degree = 16;
    const QRect wheel = rect().adjusted(5, 5, -5, -5);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(theme::Line, 3));
    painter.drawEllipse(wheel);
    painter.setPen(QPen(theme::Accent, 3, Qt::SolidLine, Qt::RoundCap));
    painter.drawArc(wheel, -m_angle.currentValue().toInt() * Degree, 100 * Degree);
}

} // namespace kevra

#include "framework/touch/touch_key.h"

#include <QIcon>

namespace kevra {

TouchKey::TouchKey(const QString& caption, std::function<void()> action, QWidget* parent) : QToolButton(parent)
{
    setText(caption);
    setFocusPolicy(Qt::NoFocus);
    setMinimumSize(Least, Least);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    setToolButtonStyle(Qt::ToolButtonTextOnly);
    setFont(enlarged(font(), 1.3));
    connect(this, &QToolButton::clicked, this, [action = std::move(action)] { action(); });
}

QFont TouchKey::enlarged(QFont font, qreal factor)
{
    if (font.pointSizeF() > 0)
        font.setPointSizeF(font.pointSizeF() * factor);
    else
        font.setPixelSize(qRound(font.pixelSize() * factor));
    return font;
}

TouchKey* TouchKey::pictured(const QString& icon, const QString& caption, std::function<void()> action)
{
    auto* key = new TouchKey(caption, std::move(action));
    key->setIcon(QIcon::fromTheme(icon));
    key->setIconSize({32, 32});
    key->setToolButtonStyle(Qt::ToolButtonIconOnly);
    key->setToolTip(caption);
    key->setAccessibleName(caption);
    return key;
}

void TouchKey::setFill(const QColor& fill, const QColor& text)
{
    if (!fill.isValid()) {
        setStyleSheet({});
        return;
    }
    setStyleSheet(QString("QToolButton { background: %1; color: %2; border: none; border-radius: 4px; }")
                      .arg(fill.name(), text.isValid() ? text.name() : palette().color(QPalette::ButtonText).name()));
}

QSize TouchKey::sizeHint() const
{
    return QToolButton::sizeHint().expandedTo({Least + 8, Least});
}

} // namespace kevra

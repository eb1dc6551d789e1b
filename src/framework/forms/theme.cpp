/*
 * Sets the look and language of the whole application and paints the shared panel background.
 * apply() needs an existing QApplication and ends by calling speakChinese(), which can also be
 * called alone.
 */
#include "framework/forms/theme.h"

#include <QtWidgets>

namespace kevra::theme {

void paintPanel(QWidget& widget)
{
    // The half-pixel inset centres the one-pixel border on whole pixels: at a width of 100 the
    // edges lie at 0.5 and 99.5, filling columns 0 and 99. Without it the outer half would be cut
    // off.
    QPainter painter(&widget);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Line);
    painter.setBrush(Card);
    painter.drawRoundedRect(QRectF(widget.rect()).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
}

void apply()
{
    QApplication::setStyle("Fusion");

    QFont font("Noto Sans CJK TC");
    font.setPixelSize(14);
    QApplication::setFont(font);

    QPalette palette(QColor(0xf4, 0xf6, 0xf9), QColor(0xee, 0xf1, 0xf5));
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        // Without a group this sets the role for all groups, so the Disabled colour has to follow
        // it.
        palette.setColor(role, QColor(0x1c, 0x24, 0x30));
        palette.setColor(QPalette::Disabled, role, QColor(0x9a, 0xa2, 0xad));
    }
    palette.setColor(QPalette::Base, Card);
    palette.setColor(QPalette::Disabled, QPalette::Base, ReadOnly);
    palette.setColor(QPalette::AlternateBase, ReadOnly);
    palette.setColor(QPalette::Highlight, Accent);
    palette.setColor(QPalette::HighlightedText, Qt::white);
    QApplication::setPalette(palette);

    QIcon::setThemeSearchPaths(
        QIcon::themeSearchPaths()
        + QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, "icons", QStandardPaths::LocateDirectory));
    QIcon::setThemeName("breeze");

    speakChinese();
}

void speakChinese()
{
    QLocale::setDefault(QLocale(QLocale::Chinese, QLocale::Taiwan));
    auto* translator = new QTranslator(qApp);
    // When the file cannot be loaded, nothing is installed and Qt's texts stay untranslated.
    if (translator->load("qtbase_zh_TW", QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        QCoreApplication::installTranslator(translator);
}

} // namespace kevra::theme

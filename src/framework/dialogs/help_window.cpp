#include "framework/dialogs/dialogs.h"

#include <QFile>
#include <QTextBrowser>

namespace kevra {

namespace {

QString page(const QString& topic)
{
    QFile file(":/share/help/" + topic + ".md");
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

HelpWindow::HelpWindow(const Opening& opening) : Screen(opening)
{
    auto* text = new QTextBrowser;
    text->setMarkdown(page(argument(0).text()) + "\n" + page("keys"));
    text->document()->setDocumentMargin(16);
    text->setMinimumSize(660, 520);
    setTitle("操作說明");
    setBody(Stack{text, Strip{stretch, cancelButton()}});
}

} // namespace kevra

/*
 * Shows the Markdown page of a topic from the program's resources, followed by the page on keys,
 * in one read-only text. The tables are styled after the text is set, since parsing creates them.
 */
#include "framework/dialogs/dialogs.h"

#include "framework/forms/dialog_keys.h"
#include "framework/forms/theme.h"

#include <QFile>
#include <QTextBrowser>
#include <QTextTable>

namespace kevra {

namespace {

QString page(const QString& topic)
{
    QFile file(":/share/help/" + topic + ".md");
    // A topic without a page reads as empty text, so the window still opens and shows the keys
    // alone.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

void styleTables(QTextDocument& document)
{
    // Goes through the frames directly under the root; a table inside another table keeps its own
    // format.
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table)
            continue;
        QTextTableFormat format = table->format();
        format.setWidth(QTextLength(QTextLength::PercentageLength, 100));
        format.setBorderCollapse(true);
        format.setBorderBrush(theme::Line);
        format.setBorderStyle(QTextFrameFormat::BorderStyle_Solid);
        format.setCellPadding(6);
        format.setTopMargin(8);
        table->setFormat(format);
    }
}

} // namespace

HelpWindow::HelpWindow(const Opening& opening) : Screen(opening)
{
    auto* text = new QTextBrowser;
    text->setMarkdown(page(argument(0).text()) + "\n" + page("keys"));
    text->document()->setDocumentMargin(16);
    styleTables(*text->document());
    text->setMinimumSize(660, 520);
    bindEscape(*this);
    setTitle("操作說明");
    setBody(Stack{text, Strip{stretch, cancelButton()}});
}

} // namespace kevra

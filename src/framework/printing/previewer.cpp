/*
 * Extends the preview with opening saved reports, exporting and mailing. An opened report is kept
 * in a member and shown in the view, while exports go by the subject, which remains the report the
 * window was started with if that has pages. An export asks for its options, completes the layout,
 * writes under a progress note and then reports the outcome.
 */
#include "framework/printing/previewer.h"

#include "framework/dialogs/file_dialog.h"
#include "framework/printing/export_options.h"
#include "framework/printing/page_view.h"
#include "framework/printing/progress_note.h"
#include "framework/printing/report_output.h"
#include "platform/mail.h"

namespace kevra {

Previewer::Previewer(const Opening& opening, Document document) : PreviewWindow(opening, std::move(document))
{
    setTitle(localized("報表預覽器 V1.0", "Report Preview V1.0"));
}

BarParts Previewer::fileTools()
{
    BarParts tools{br, tool(localized("開啟", "Open"), "document-open", {}, [this] { openSaved(); }).named("open")};
    for (const ExportKind& kind : exportKinds()) {
        // The kind is copied into the button's action, which runs long after this loop.
        tools.push_back(tool(kind.caption, kind.icon, kind.tip, [this, kind] { exportAs(kind); }).enabledWhen([this] {
            return subject().laidOutPages() > 0;
        }));
    }
    tools.push_back(tool(localized("郵件", "Mail"), "mail-send", "E-MAIL電子郵件", [this] { mail(); }));
    return tools;
}

void Previewer::openSaved()
{
    const QString path = askForFile(this, {"Select a report to open", context().home.root(),
                                           "Kevra 報表檔 (*.krp *.KRP);;XML File (*.xml *.XML)", "Open", "Report:"});
    if (path.isEmpty())
        return;
    // Kept in a member because the view holds its address. If a saved report is already in view it
    // is replaced in place, so setDocument() has to follow at once to drop the old matches and
    // counts.
    m_opened = loadDocument(path);
    view().setDocument(m_opened);
}

void Previewer::exportAs(const ExportKind& kind)
{
    const auto options = frmoptions(*this, kind);
    if (!options)
        return;
    const bool isPictures = kind.format == ExportFormat::Jpeg;
    if (!options->cPagescope.isEmpty() && kind.format != ExportFormat::Html && !isPictures)
        msgbox(MessageKind::LastingStatus, options->cPagescope);

    layOutRest(*this, subject());
    QStringList written;
    {
        ProgressNote note(*this, localized("轉檔中,請稍後!....", "Converting, please wait!...."));
        written = exportDocument(subject(), kind.format, options->cOutputFile, PageRange::parse(options->cPagescope),
                                 note.progress());
    }
    // Both messages name the first file, so the export must return at least one.
    if (isPictures)
        inform(QString("轉檔完成,共轉%1張,主檔名為:%2....").arg(written.size(), 5).arg(written.first()));
    else
        status(localized("轉檔完成:", "Conversion to complete:") + written.first());
}

void Previewer::mail()
{
    try {
        kvmail({});
    } catch (const Error&) {
        warn(localized(MailProgramMissing,
                       " The e-mail service is not install the full Please contact hardware information staff"));
    }
}

} // namespace kevra

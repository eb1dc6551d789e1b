/*
 * Lets the user choose and set up the shared printer, and fits layouts to its paper. Settings
 * decide whether a button leads to the page dialog, the print dialog or the list of printers. What
 * is confirmed ends up in the shared Printer, where later printing finds it, and set92pzno writes
 * its paper into a layout file.
 */
#include "framework/printing/printer_setup.h"

#include "framework/forms/dialog_keys.h"
#include "framework/forms/workspace.h"
#include "framework/printing/page_setup_rows.h"
#include "framework/printing/print_settings.h"
#include "framework/printing/printer.h"
#include "platform/whole_file.h"
#include "report/engine/layout.h"

#include <QDialogButtonBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRegularExpression>

namespace kevra {

namespace {

constexpr auto PrinterName = textField("printer");
constexpr auto NoPrinters = "尚未安裝印表機";

/// With its device on the page that a dialog is to start from.
Printer& preparedPrinter(Screen& screen)
{
    Printer& printer = screen.workspace().shared<Printer>();
    printer.device.setFullPage(true);
    // The device is shared, so whatever page it was left with is replaced by the sheet, or the
    // printer's own paper, before a dialog reads it.
    printer.device.setPageLayout(printer.pageLayout());
    return printer;
}

void printSetup(Screen& screen)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty())
        throw Error(NoPrinters);
    Printer& printer = preparedPrinter(screen);
    const QString nameBefore = printer.device.printerName();
    // Taken after the preparation, so the comparison below sees just what the dialog changed.
    const QPageLayout before = printer.device.pageLayout();
    QPrintDialog dialog(&printer.device, &screen);
    dialog.setWindowTitle(screen.localized("印表機設定", "Print Set"));
    dialog.setOptions(QPrintDialog::PrintCollateCopies | QPrintDialog::PrintShowPageSize);
    // Nothing is printed from here.
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>(); buttons && buttons->button(QDialogButtonBox::Ok))
        buttons->button(QDialogButtonBox::Ok)->setText(screen.localized("確定", "OK"));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QPageLayout after = printer.device.pageLayout();
    // A sheet is set only when size or orientation changed; confirming without a change leaves
    // layouts on their own paper. A changed page counts even if the printer changed too, while a
    // new printer alone drops the old sheet.
    if (!after.pageSize().isEquivalentTo(before.pageSize()) || after.orientation() != before.orientation())
        printer.sheet = QPageLayout(after.pageSize(), after.orientation(), {}, QPageLayout::Millimeter);
    else if (printer.device.printerName() != nameBefore)
        printer.sheet = {};
}

QString withPaper(QString layout, QSizeF paper)
{
    // Matches a whole line that starts with the word, in any case and after any blanks, but not
    // its line ending, which stays as it was.
    static const QRegularExpression statement(R"(^[ \t]*paper[ \t][^\r\n]*)",
                                              QRegularExpression::MultilineOption
                                                  | QRegularExpression::CaseInsensitiveOption);
    const QString line = QString("paper %1 %2").arg(paper.width()).arg(paper.height());
    // "  PAPER 210 297" becomes "paper 297 210"; a layout without such a line gets one at its end.
    return layout.contains(statement) ? layout.replace(statement, line) : layout + u'\n' + line + u'\n';
}

} // namespace

void setprinter(Screen& screen)
{
    Printer& printer = preparedPrinter(screen);
    if (QPageSetupDialog(&printer.device, &screen).exec() != QDialog::Accepted)
        return;
    // Unlike printSetup(), any confirmation sets the sheet, even with nothing changed. The rows
    // are made in the language of the moment.
    printer.sheet = printer.device.pageLayout();
    printer.csResult = pageSetupRows(printer.device, screen.settings().english());
}

void setUpPrinter(Screen& screen)
{
    PrintSettings{screen.settings()}.setUpButtonSetsUpPage() ? setprinter(screen) : printSetup(screen);
}

void choosePrinter(Screen& screen)
{
    // The key is the printer's name, as PrinterChooser answers it; without an answer the printer
    // stays.
    if (const auto choice = screen.ask("getprinter"))
        screen.workspace().shared<Printer>().choose(choice->key);
}

void getPrn(Screen& screen)
{
    PrintSettings{screen.settings()}.getPrnSetsUpPage() ? setprinter(screen) : choosePrinter(screen);
}

void set92pzno(Workspace& workspace, const QString& layout)
{
    const Context& context = workspace.context();
    if (!PrintSettings{context.settings}.layoutsTakePrinterPaper())
        return;
    const QString folder = context.home.createFolder("rpt");
    QSizeF paper = workspace.shared<Printer>().pageLayout().pageSize().size(QPageSize::Millimeter);
    // The printer's paper size is given without its orientation. For a layout of 297 by 210, A4
    // paper of 210 by 297 is narrower than the layout and is turned to 297 by 210, so that the
    // layout stays lying.
    if (const QSizeF old = loadLayout(layout, folder).paper; old.width() > old.height() && paper.width() < old.width())
        paper.transpose();
    const QString text = withPaper(QString::fromUtf8(readWholeFile(layoutPath(layout, folder))), paper);
    // The result is dropped; the call stands before the writing so that a refused layout never
    // replaces the file.
    Layout::parse(text, layout); // refuses a paper that the margins do not fit
    writeWholeFile(context.home.path("rpt/" + layout + ".rpt"), text.toUtf8());
}

PrinterChooser::PrinterChooser(const Opening& opening) : Screen(opening)
{
    // Read once as the window is made; both the note shown in place of the list and the state of
    // the OK button rest on this copy.
    const QStringList names = QPrinterInfo::availablePrinterNames();
    const QString current = workspace().shared<Printer>().device.printerName();
    const Entry field = combo(localized("印表機", "Printer"), PrinterName, names).width(36).initially(current);
    skipOpeningSteps();
    setTitle(localized("選擇印表機", "Select a printer"));
    setBody(Stack{Card(names.isEmpty() ? note(NoPrinters) : Item(field)),
                  Strip{stretch, okButton([this] { answer({record()[PrinterName]}); }).enabledWhen([names] {
                            return !names.isEmpty();
                        }),
                        cancelButton()}});
    bindDialogKeys(*this, "ok", "cancel");
}

Item pchoice_p(const Column& devset, Hook confirm)
{
    // The caller gives the column for the choice and the action of the confirm button; set-up and
    // exit are the same wherever this block is used.
    return Stack{opkey("輸出方式", devset, {"印表機", "螢光幕", "檔  案"}).initially(2),
                 Strip{stretch, scmdbtn("確 定", std::move(confirm)).named("goprnbtn"),
                       scmdbtn("設 定", setUpPrinter).named("prnsetbtn"),
                       scmdbtn("結 束", [](Screen& screen) { screen.dismiss(); }).named("exitbtn").skipsChecks()}};
}

} // namespace kevra

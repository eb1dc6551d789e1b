/*
 * Turns a printer's page layout, mode and identity into rows of source, label and value. The page
 * layout is copied and put in millimetres first, then handed to the builders of facts, whose pairs
 * are flattened into rows in the order in which they were listed. The builders know nothing of
 * languages: their labels carry both, and the English part is cut out as the rows are made.
 */
#include "framework/printing/page_setup_rows.h"

#include <QPrinter>
#include <QPrinterInfo>

namespace kevra {

namespace {

/// A Chinese label, which has the English one in brackets, and its value.
using Facts = std::vector<std::pair<QString, QString>>;

QString number(double value)
{
    // Counts and flags get two decimals as well: 1 copy reads "1.00", and a default printer also
    // "1.00".
    return QString::number(value, 'f', 2);
}

// Reads the figures in whatever unit the layout has, so the caller must have set millimetres.
Facts pageFacts(const QPageLayout& page)
{
    const QMarginsF least = page.minimumMargins();
    const QMarginsF margins = page.margins();
    return {{"紙張寬(Paper width)", number(page.fullRect().width())},
            {"紙張高(Paper height)", number(page.fullRect().height())},
            {"最小左邊界(MinMargin left)", number(least.left())},
            {"最小上邊界(MinMargin top)", number(least.top())},
            {"最小右邊界(MinMargin right)", number(least.right())},
            {"最小下邊界(MinMargin bottom)", number(least.bottom())},
            {"左邊界(Margin left)", number(margins.left())},
            {"上編界(Margin top)", number(margins.top())},
            {"右編界(Margin right)", number(margins.right())},
            {"下編界(Margin bottom)", number(margins.bottom())}};
}

Facts modeFacts(const QPrinter& printer, const QPageLayout& page)
{
    // The size of the paper itself, which does not turn with the orientation as fullRect() does:
    // for A4 lying, the width is 210 here and 297 in pageFacts.
    const QSizeF paper = page.pageSize().size(QPageSize::Millimeter);
    return {{"印表機名稱(Device name)", printer.printerName()},
            {"紙張名稱(Form name)", page.pageSize().name()},
            {"驅動程式版本(Driver version)", number(0)},
            {"DEVMODE structure size", number(0)},
            {"方向性(Orientation)", number(page.orientation() == QPageLayout::Portrait ? 1 : 2)},
            {"頁號(Paper size)", number(page.pageSize().windowsId())},
            {"紙張長(Paper length)", number(paper.height())},
            {"紙張寬(Paper width)", number(paper.width())},
            {"度量(Scale)", number(100)},
            {"列印份數(Copies)", number(printer.copyCount())},
            {"預設來源(Default source)", number(printer.paperSource())},
            {"列印品質(Print quality)", number(printer.resolution())},
            {"Y解析度(Y resolution)", number(printer.logicalDpiY())},
            {"媒體(Media type)", number(0)},
            {"Ditherting type", number(0)}};
}

Facts nameFacts(const QPrinter& printer)
{
    const QPrinterInfo info(printer);
    return {{"驅動程式(Device driver name)", info.makeAndModel()},
            {"印表機名稱(Device name)", printer.printerName()},
            {"輸出埠(Output port)", info.location()},
            {"預設印表機(The printer is default)", number(info.isDefault())}};
}

QString englishPart(const QString& label)
{
    // From the first bracket on, less the closing one: "紙張寬(Paper width)" gives "Paper width". A
    // label without a closing bracket at its end, such as "DEVMODE structure size", is returned
    // whole.
    return label.endsWith(u')') ? label.section(u'(', 1).chopped(1) : label;
}

} // namespace

Rows pageSetupRows(const QPrinter& printer, bool english)
{
    QPageLayout page = printer.pageLayout();
    // Converts the margins along with the size; the printer keeps its own units, since this is a
    // copy.
    page.setUnits(QPageLayout::Millimeter);
    Rows rows;
    for (const auto& [source, facts] :
         {std::pair("PAGESETUPDLG", pageFacts(page)), std::pair("DEVMODE", modeFacts(printer, page)),
          std::pair("DEVNAMES", nameFacts(printer))}) {
        for (const auto& [label, value] : facts) {
            rows.push_back({{csResult::src, source},
                            {csResult::name, english ? englishPart(label) : label},
                            {csResult::value, value}});
        }
    }
    return rows;
}

} // namespace kevra

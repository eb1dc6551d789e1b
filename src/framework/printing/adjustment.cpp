/*
 * Lets an installation edit the layouts and programs behind a window. AdjustmentWindow first fills
 * in the file names left blank, then builds its choices from them, and confirmItem() opens the
 * file that belongs to the chosen item. Layouts go to the designer, while programs of all kinds
 * pass through editProgram(), which refuses a missing file. chooser() and chosen() are a pair: the
 * first decides how a variant is picked, the second reads that pick back, so both must follow the
 * same numbering.
 */
#include "framework/printing/adjustment.h"

#include "platform/script.h"
#include "platform/whole_file.h"

#include <QFile>

namespace kevra {

namespace {

using File = Adjustment::File;

constexpr auto ChosenItem = intField("item");
constexpr auto ChosenLayout = intField("layout");
constexpr auto ChosenProgram = intField("program");

template <class Second>
QStringList captionsOf(const std::vector<std::pair<QString, Second>>& choices)
{
    QStringList captions;
    for (const auto& choice : choices)
        captions << choice.first;
    return captions;
}

// An empty first caption means that the first variant is simply the unticked state of a box
// labelled with the second.
bool isTickBox(const Adjustment::Variants& variants)
{
    return variants.size() == 2 && variants.front().first.isEmpty();
}

// With fewer than two variants there is nothing to ask, so no control is made and the field goes
// unused.
Item chooser(const Adjustment::Variants& variants, const Column& field)
{
    if (variants.size() < 2)
        return {};
    if (isTickBox(variants))
        return Card(chkbox(variants.back().first, field));
    return Card(opkey({}, field, captionsOf(variants)).vertical().initially(1));
}

// Turns the control's value into an index. A tick box counts from 0, so ticked (1) gives variant
// 1; the option buttons count from 1, so the second (2) also gives variant 1. A single variant is
// taken without reading the row, and an empty list makes at() throw.
QString chosen(const Adjustment::Variants& variants, const Row& row, const Field<int>& field)
{
    return variants.at(variants.size() < 2 ? 0 : row[field] - (isTickBox(variants) ? 0 : 1)).second;
}

/// A program may stand in for a layout; the installation gets its own copy of the shipped one to edit.
void editLayout(Screen& screen, const QString& file)
{
    const QString extension = ".js";
    if (!file.endsWith(extension)) {
        screen.ask("designer", {.arguments = {file}});
        return;
    }
    const QString name = file.chopped(extension.size());
    const QString path = screen.context().home.program(name);
    // The shipped program is copied only while the installation has none of that name, so earlier
    // edits are never overwritten. If the copy cannot be made, editProgram() below refuses because
    // the file is missing.
    if (QFile shipped(":/share/prg/" + file); !QFile::exists(path) && shipped.open(QIODevice::ReadOnly))
        writeWholeFile(path, shipped.readAll());
    editProgram(screen, name, "程序檔");
}

} // namespace

Adjustment screenAdjustment(const QString& title, const QStringList& items)
{
    Adjustment adjustment{title};
    for (const QString& item : items)
        adjustment.items.emplace_back(item, File::ScreenProgram);
    return adjustment;
}

Adjustment printAdjustment(const QString& title, const QString& layout)
{
    return printAdjustment(title, Adjustment::Variants{{{}, layout}});
}

Adjustment printAdjustment(const QString& title, Adjustment::Variants layouts)
{
    return {title,
            {{"報表格式調整(Report)", File::Layout},
             {"欄位名稱調整(Screen)", File::ScreenProgram},
             {"匯出程式調整(Export)", File::ExportProgram}},
            std::move(layouts)};
}

AdjustmentWindow::AdjustmentWindow(const Opening& opening, Adjustment adjustment)
    : Screen(opening), m_adjustment(std::move(adjustment))
{
    // Without an argument the name comes from this window's own: "scr_orders" gives "orders", and
    // from that "scr_orders" and "ex_orders". This has to precede setBody(), which builds the
    // program chooser from the list.
    const QString adjusted = argument(0).isEmpty() ? name().mid(qstrlen("scr_")) : argument(0).text();
    if (m_adjustment.screenPrograms.empty())
        m_adjustment.screenPrograms = {{{}, "scr_" + adjusted}};
    if (m_adjustment.exportProgram.isEmpty())
        m_adjustment.exportProgram = "ex_" + adjusted;

    // The program named after this window is meant for the window it adjusts.
    skipOpeningSteps();
    setTitle(m_adjustment.title);
    setMinimumWidth(320);
    setBody(Stack{
        Strip{
            Card("調  整  項  目",
                 opkey({}, ChosenItem, captionsOf(m_adjustment.items)).vertical().initially(m_adjustment.preselected)),
            chooser(m_adjustment.layouts, ChosenLayout), chooser(m_adjustment.screenPrograms, ChosenProgram)},
        okCancel([this] { confirmItem(); })});
}

void AdjustmentWindow::confirmItem()
{
    // The option buttons count from 1 and the items from 0.
    const int item = record()[ChosenItem] - 1;
    switch (m_adjustment.items.at(item).second) {
    case File::Layout:
        editLayout(*this, chosen(m_adjustment.layouts, record(), ChosenLayout));
        break;
    case File::ScreenProgram:
        // value() gives an empty string past the end of the list, so itemPrograms may be shorter
        // than items or left out altogether.
        editProgram(*this,
                    m_adjustment.itemPrograms.value(item).isEmpty()
                        ? chosen(m_adjustment.screenPrograms, record(), ChosenProgram)
                        : m_adjustment.itemPrograms.value(item),
                    "欄位名稱調整檔", m_adjustment.checksScreenProgram);
        break;
    case File::ExportProgram:
        editProgram(*this, m_adjustment.exportProgram, "匯出檔");
        break;
    }
}

// The file must exist before the editor opens, since it is not created here. The editor's answer
// is ignored, so the syntax check runs however the editor was closed.
void editProgram(Screen& screen, const QString& name, const QString& what, bool checks)
{
    const QString path = screen.context().home.program(name);
    if (!QFile::exists(path))
        throw Refusal(what + "(" + path + "),不存在");
    screen.ask("prgedit", {.arguments = {path}});
    if (!checks)
        return;
    screen.inform("請按確定鈕開始編譯程式!");
    checkSyntax(path);
}

} // namespace kevra

/*
 * Edits one report layout around a draft that the canvas and the property panel share. The
 * window's own tools hand their changes to that draft through edit(), and its changed signal
 * brings a refresh that renews the modified mark. Preview and save both look for a faulty
 * expression first and then pass the layout through its text form, so one that cannot be read back
 * is neither shown nor written. Trial data come from the opener's report, with samples where that
 * does not fit.
 */
#include "framework/designer/designer_window.h"

#include "framework/designer/canvas.h"
#include "framework/designer/captions.h"
#include "framework/designer/faults.h"
#include "framework/designer/field_list.h"
#include "framework/designer/property_panel.h"
#include "framework/designer/samples.h"
#include "framework/printing/progress_note.h"
#include "framework/printing/report_screen.h"
#include "platform/whole_file.h"

#include <QtWidgets>

namespace kevra {

// The initialisers run in the order in which the header declares the members, and they depend on
// it: startingLayout() reads m_name and m_style, trialReport() reads m_report, m_style and
// m_draft. Moving a declaration could make one of them read a member that is not built yet.
DesignerWindow::DesignerWindow(const Opening& opening)
    : ToolWindow(opening), m_name(argument(0).isEmpty() ? "report" : argument(0).text()),
      m_style(reportStyle(context())), m_report(openersReport()), m_draft(startingLayout()),
      m_fields(new FieldList(trialReport(), m_draft.design().layout, m_style)), m_canvas(new Canvas(m_draft))
{
    setTitle("報表格式設計 - " + m_name + ".rpt[*]");
    setBody(Stack{toolBar({fileTools(), editTools(), insertTools(), zoomTools()}),
                  Strip{m_fields, m_canvas, new PropertyPanel(*this, m_draft)}, statusLine()});

    onRefresh([this] { setWindowModified(m_draft.isModified()); });
    connect(&m_draft, &LayoutDraft::changed, this, &Screen::refresh);
    connect(m_canvas, &Canvas::zoomChanged, this, &Screen::refresh);
    connect(m_canvas, &Canvas::contentWanted, this, &DesignerWindow::editContent);
    connect(m_canvas, &Canvas::dropped, this, [this](QPointF corner) { addField(corner); });
    connect(m_fields, &QTreeWidget::itemDoubleClicked, this, [this] { addField({}); });
    // WidgetShortcut confines Return to the field list itself, so that the key stays free
    // elsewhere in the window.
    new QShortcut(
        Qt::Key_Return, m_fields, [this] { addField({}); }, Qt::WidgetShortcut);
}

void DesignerWindow::takeFocus()
{
    m_canvas->setFocus();
}

void DesignerWindow::closeRequested()
{
    // A figure still in its field is part of the layout, as it is for 結束; one refused keeps the window open.
    if (!leaveInput())
        return;
    if (!m_draft.isModified() || mayDiscard(m_name + ".rpt", [this] { return save(); }))
        dismiss();
}

// A name without a file gives newLayout(); a file that cannot be read leads to the question. As
// this runs within the constructor's initialisers, a Refusal means that the window never comes
// into being.
Layout DesignerWindow::startingLayout()
{
    const auto layoutIn = [this](const QString& folder) {
        return layoutPath(m_name, folder).isEmpty() ? newLayout() : loadLayout(m_name, folder);
    };
    try {
        return layoutIn(m_style.layoutFolder);
    } catch (const LayoutError& error) {
        // The window is still under construction, so its parent stands in for it here.
        const Messages asker(context(), parentWidget());
        if (asker.msgbox(MessageKind::NoYes, error.message(), "是否改由原始格式重新設計?") != Answer::Yes)
            throw Refusal("報表格式檔未變更");
        // Looks where the revert tool looks too. It stands outside the try block, so a second
        // LayoutError goes on to the caller.
        return layoutIn({});
    }
}

Report DesignerWindow::openersReport() const
{
    try {
        return reportScreen() ? reportScreen()->report() : Report();
    } catch (const Error&) {
        return {}; // criteria that give nothing are no reason not to design
    }
}

Report DesignerWindow::trialReport() const
{
    // The opener's rows serve as they are when the layout names agree apart from case, as Invoice
    // and INVOICE do. Samples are worked out anew at each call, since they depend on the layout as
    // it stands then.
    const bool fits = !m_report.rows.empty() && m_report.layout.compare(m_name, Qt::CaseInsensitive) == 0;
    return fits ? m_report : withSamples(m_report, m_draft.design().layout, m_style);
}

BarParts DesignerWindow::fileTools()
{
    const auto revert = [this] { edit([this](Design& design) { design = Design(loadLayout(m_name, {})); }); };
    return {
        tool(
            "存檔", "document-save", "存入程式資料夾的 rpt", [this] { save(); }, QKeySequence::Save)
            .named("savebtn"),
        tool(
            "預覽", "document-print-preview", "預覽列印結果", [this] { preview(); }, Qt::Key_F9),
        tool("原始格式", "document-revert", "改回系統所附的格式", revert).visible(!layoutPath(m_name, {}).isEmpty()),
        br};
}

BarParts DesignerWindow::editTools()
{
    const auto hasChoice = [this] { return !m_draft.design().chosen.empty(); };
    return {tool(
                "復原", "edit-undo", "復原上一步", [this] { m_draft.undo(); }, QKeySequence::Undo)
                .enabledWhen([this] { return m_draft.canUndo(); }),
            tool(
                "重做", "edit-redo", "重做下一步", [this] { m_draft.redo(); }, Qt::CTRL | Qt::Key_Y)
                .enabledWhen([this] { return m_draft.canRedo(); }),
            tool(
                "複製", "edit-copy", "複製選取的元件", [this] { edit(&Design::duplicateChosen); }, Qt::CTRL | Qt::Key_D)
                .enabledWhen(hasChoice),
            tool("刪除", "edit-delete", "刪除選取的元件 (Delete)", [this] { edit(&Design::removeChosen); })
                .enabledWhen(hasChoice),
            br};
}

BarParts DesignerWindow::insertTools()
{
    BarParts tools;
    // The position in ElementCaptions gives the shortcut, Ctrl+1 for the first kind and Ctrl+2 for
    // the second, so reordering that table moves the keys.
    for (int number = 1; const Word<ElementKind>& word : ElementCaptions) {
        const ElementKind kind = word.meaning;
        tools.push_back(tool(
            word.text, wordFor(ElementIcons, kind), QString("在目前的區段加入") + word.text,
            [this, kind] { addElement(kind); }, QKeySequence(QString("Ctrl+%1").arg(number++))));
    }
    tools.insert(tools.end(), {br,
                               tool(
                                   "新增區段", "edit-table-insert-row-below", "加入區段或群組",
                                   [this] { offerBands(); }, Qt::CTRL | Qt::Key_B)
                                   .named("addband"),
                               tool("刪除區段", "edit-table-delete-row", "刪除目前的區段及其元件",
                                    [this] { edit(&Design::removeBand); }),
                               br});
    return tools;
}

BarParts DesignerWindow::zoomTools()
{
    return zoomButtons([this] { return m_canvas->zoom(); }, [this](int steps) { m_canvas->zoomBy(steps); },
                       [this] { m_canvas->fitWidth(); });
}

Item DesignerWindow::statusLine()
{
    return Strip{
        note(
            "欄位可拖到版面上　方向鍵:移動　Shift+方向鍵:改大小　加按 Ctrl:微調　PgUp / PgDn:選取元件　Enter:修改內容"),
        stretch,
        note(m_report.rows.empty() ? "預覽使用範例資料"
                                   : QString("預覽使用目前的 %1 筆資料").arg(m_report.rows.size()))};
}

// Takes a lambda or a member function such as &Design::removeBand, which std::function calls on
// the Design. Focus returns to the canvas so that its keys work right after a click on a tool; if
// the change throws, focus stays where it was.
void DesignerWindow::edit(const std::function<void(Design&)>& change)
{
    m_draft.change(change);
    m_canvas->setFocus();
}

void DesignerWindow::addElement(ElementKind kind)
{
    edit([kind](Design& design) { design.add(newElement(kind, design.layout.font)); });
}

void DesignerWindow::addField(std::optional<QPointF> corner)
{
    // Without a current field nothing happens. Without a corner, as after a double click,
    // Design::add() looks for room.
    if (const auto element = m_fields->currentElement(m_draft.design().layout.font))
        edit([&](Design& design) { design.add(*element, corner); });
}

void DesignerWindow::offerBands()
{
    QMenu menu(this);
    for (const Word<BandKind>& word : BandCaptions) {
        const BandKind kind = word.meaning;
        // Band{kind} is made just to ask whether the kind needs a group; such kinds stay disabled
        // while the layout has none.
        menu.addAction(word.text, [this, kind] { edit([kind](Design& design) { design.addBand(kind); }); })
            ->setEnabled(!Band{kind}.belongsToGroup() || !m_draft.design().layout.groups.empty());
    }
    menu.addSeparator();
    menu.addAction("新群組", [this] { edit([this](Design& design) { design.addGroup(m_fields->firstField()); }); });
    const Button& opener = button("addband");
    menu.exec(opener.mapToGlobal(opener.rect().bottomLeft()));
}

void DesignerWindow::editContent()
{
    focusOn(ElementContent);
    // With everything selected, typing replaces the content. The cast gives null when the focus
    // did not land in a multi-line field.
    if (auto* memo = qobject_cast<QPlainTextEdit*>(focusWidget()))
        memo->selectAll();
}

QString DesignerWindow::showFault(const Report& report)
{
    const auto fault = firstFault(m_draft.design(), report, m_style);
    if (!fault)
        return {};
    // A fault without an element lies in the band itself, so the band is chosen instead.
    edit([&](Design& design) {
        fault->element ? design.choose({fault->band, *fault->element}) : design.chooseBand(fault->band);
    });
    return QString("%1的運算式有誤:%2").arg(fault->element ? "選取的元件" : "目前區段", fault->reason);
}

void DesignerWindow::preview()
{
    const Report report = trialReport();
    if (const QString fault = showFault(report); !fault.isEmpty())
        throw Error(fault);
    // By way of its text, so that this is what a saved file will print.
    const Layout layout = Layout::parse(m_draft.design().layout.toText(), m_name + ".rpt");
    // The temporary ProgressNote lives until the end of this statement, and so for as long as the
    // rendering takes.
    Document document = renderFirstPage(layout, report, m_style, ProgressNote(*this, compilingText(*this)).progress());
    outputPages(*this, Output::Preview, std::move(document));
}

bool DesignerWindow::save()
{
    const QString fault = showFault(trialReport());
    // Other criteria may give fields that this report lacks, so the user has the last word.
    if (!fault.isEmpty() && msgbox(MessageKind::NoYes, fault, "仍要存檔嗎?") != Answer::Yes)
        return false;
    const QString text = m_draft.design().layout.toText();
    Layout::parse(text, m_name + ".rpt"); // what cannot be read again is not written
    context().home.createFolder("rpt");
    const QString path = context().home.path("rpt/" + m_name + ".rpt");
    writeWholeFile(path, text.toUtf8());
    // Comes after the writing, so that an exception from a step above leaves the draft marked as
    // modified.
    m_draft.markSaved();
    status("存檔完畢:" + path);
    return true;
}

} // namespace kevra

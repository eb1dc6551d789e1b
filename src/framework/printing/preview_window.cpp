/*
 * Builds the window around a page view: the bar of tools, the keys, and the record fields for page
 * number and search text. The tools act on the view, whose signal writes the current page back
 * into the record and refreshes the bar, so that buttons and readouts follow scrolling and laying
 * out alike. Printing works on the subject, which a derived window may choose differently from the
 * document in view.
 */
#include "framework/printing/preview_window.h"

#include "framework/printing/page_choosers.h"
#include "framework/printing/page_view.h"
#include "framework/printing/printer.h"
#include "framework/printing/report_screen.h"

#include <QtWidgets>

namespace kevra {

namespace {

constexpr auto PageNumber = intField("page", 5);
constexpr auto Wanted = textField("seek");

} // namespace

// The view keeps the address of m_document, which is therefore declared, and so initialised,
// before m_view.
PreviewWindow::PreviewWindow(const Opening& opening, Document document)
    : ToolWindow(opening), m_document(std::move(document)),
      m_view(new PageView(m_document, *this, [&context = context()] { return context.laysOutInTurn(); }))
{
    m_view->setParent(this);
    setTitle(localized("螢幕預視", "Preview") + " - " + m_document.title);
    setWindowState(Qt::WindowMaximized);
}

void PreviewWindow::opened()
{
    // Not in the constructor, where fileTools() would be the base class's.
    setBody(Stack{toolBar({{printTool(), br}, pageTools(), zoomTools(), findTools(), fileTools()}), m_view});

    const auto follow = [this] {
        // Shown from 1. The smaller of the two gives 0 while there is no page at all.
        record().set(PageNumber, std::min(m_view->currentPage() + 1, m_view->pageCount()));
        refresh();
    };
    // Once by hand, as the view may have no change to signal before the window is shown.
    follow();
    connect(m_view, &PageView::changed, this, follow);
    new QShortcut(QKeySequence::Find, this, [this] { focusOn(Wanted); });
    new QShortcut(Qt::SHIFT | Qt::Key_F3, this, [this] { perform([this] { findText(false); }); });
    bindKey(Qt::Key_F3, [this] { findText(true); });
}

void PreviewWindow::takeFocus()
{
    m_view->setFocus();
}

void PreviewWindow::keyPressEvent(QKeyEvent* event)
{
    event->key() == Qt::Key_Escape ? dismiss() : ToolWindow::keyPressEvent(event);
}

Command PreviewWindow::printTool()
{
    // Whoever may not print from the print bar may not print from its previews either.
    const bool mayPrint = !reportScreen() || !reportScreen()->button("prtbtn").isHidden();
    const auto print = [this] {
        if (const auto scope = getppage(*this, "Print Pages Select window")) {
            // The view may still be laying out, and a range may name pages that do not exist yet.
            // A cancelled chooser never gets this far.
            layOutRest(*this, subject());
            printPages(*this, subject(), PageRange::parse(*scope));
        }
    };
    return tool(localized("列印", "Print"), "document-print", "列印文件", print, QKeySequence::Print)
        .named("print")
        .visible(mayPrint)
        .enabledWhen([this] { return subject().laidOutPages() > 0; });
}

BarParts PreviewWindow::pageTools()
{
    const auto turn = [this](const char* icon, const char* tip, int pages) {
        return tool({}, icon, tip, [=, this] { m_view->showPage(m_view->currentPage() + pages); })
            .enabledWhen([=, this] {
                // On the last page so far, forward stays enabled while more are to come, because
                // showPage() lays out the page it is asked for.
                return pages < 0 ? m_view->currentPage() > 0
                                 : m_view->currentPage() < m_view->pageCount() - 1 || !m_view->isLaidOut();
            });
    };
    const auto goToTyped = [this] {
        // The typed number counts from 1 and the view from 0. Typing 0 gives -1, which the view
        // turns into the first page, and too large a number ends on the last.
        m_view->showPage(record()[PageNumber] - 1);
        m_view->setFocus();
    };
    // The number grows while the pages are laid out.
    const auto count = [this] {
        return QString(" / %1%2").arg(m_view->pageCount()).arg(m_view->isLaidOut() ? "" : "…");
    };
    // More than a document is expected to have, yet small enough to add to a page number without
    // overflow; the view cuts the result to its first or last page.
    constexpr int AllTheWay = 1'000'000;
    return {turn("go-first", "第一頁", -AllTheWay),
            turn("go-previous", "上一頁", -1),
            Item(getkey({}, PageNumber).width(4).tip("頁次").onKey(Qt::Key_Return, goToTyped)),
            readout(" / 0000…", count),
            turn("go-next", "下一頁", 1),
            turn("go-last", "最後一頁", AllTheWay),
            br};
}

BarParts PreviewWindow::zoomTools()
{
    BarParts tools = zoomButtons([this] { return m_view->zoom(); }, [this](int steps) { m_view->zoomBy(steps); },
                                 [this] { m_view->fit(PageView::Fitting::Width); });
    tools.insert(tools.end(), {tool(localized("整頁", "Page"), "zoom-fit-page", "顯示整頁",
                                    [this] { m_view->fit(PageView::Fitting::Page); }),
                               br});
    return tools;
}

BarParts PreviewWindow::findTools()
{
    const Hook findNext = [this] { findText(true); };
    return {Item(getkey({}, Wanted).width(14).tip("尋找文字 (Ctrl+F)").onKey(Qt::Key_Return, findNext)),
            tool({}, "edit-find", "Seek string data", findNext),
            readout("00 / 000", [this] { return m_view->matchPosition(); })};
}

void PreviewWindow::findText(bool forward)
{
    const QString wanted = record()[Wanted];
    if (m_view->find(wanted, forward))
        return;
    // An empty box gets no message; the focus simply goes there for the user to type.
    if (!wanted.isEmpty())
        inform(localized("找不到:", "Not found:") + wanted);
    focusOn(Wanted);
}

} // namespace kevra

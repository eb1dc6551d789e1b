#include "gallery/tour.h"

#include "driver/layout_faults.h"
#include "framework/printing/preview_window.h"
#include "framework/screens.h"
#include "frontdesk/rules/cashier_receipts.h"
#include "frontdesk/rules/standard_invoice.h"
#include "report/engine/layout.h"
#include "schema/views.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// What is left of 1366×768 beside the title bars and the menu.
constexpr QSize Room(1350, 690);
/// The least display that a window taking the whole of it must fit.
constexpr QSize SmallDisplay(1024, 768);
/// The main window on that display, less the window manager's title bar.
constexpr QSize SmallMainWindow(1024, 740);

/// A window manager sizes and places a window in its own time, after the program waits for the user again. A look
/// waits until it has, and then sees what there is; not for the driver's whole patience, which a window really at
/// fault would spend at every look.
constexpr std::chrono::seconds LookPatience{5};

class Tour {
public:
    explicit Tour(Station& station) : m_station(station), m_workspace(station.mainWindow().workspace()) {}

    void visit(const QString& name)
    {
        Screen* screen = m_station.openAnyhow(name);
        if (!m_station.message().isEmpty())
            problems << name + " says: " + m_station.message();
        else if (screen)
            inspect(*screen);
        m_station.closeAll();
    }

    void draw(const QString& layout)
    {
        if (m_previewed.contains(layout) && std::ranges::count(m_reports, layout, &Report::layout) == 0)
            return;
        // A layout that only a setting chooses takes the rows of the report whose name is most like its own.
        const auto likeness = [&](const Report& report) {
            return report.layout == layout ? 99
                                           : std::ranges::mismatch(report.layout, layout).in1 - report.layout.cbegin();
        };
        std::ranges::stable_sort(m_reports, std::greater(), likeness);
        QString failure;
        for (Report report : m_reports) {
            const bool isItsOwn = std::exchange(report.layout, layout) == layout;
            try {
                return savePages(render(report, reportStyle(m_station.context())), layout);
            } catch (const Error& error) {
                failure = failure.isEmpty() ? error.message() : failure;
                if (isItsOwn)
                    break;
            }
        }
        problems << layout + " cannot be drawn: " + failure;
    }

    /// The first page, and the last one after it where there are more, to see what each page repeats and how
    /// the report ends.
    static void savePages(const Document& document, const QString& name)
    {
        saveShot(document.pageImage(0, 96), "layouts/" + name);
        if (document.pageCount() > 1 && qEnvironmentVariableIsSet("KEVRA_SHOTS"))
            saveShot(document.pageImage(document.pageCount() - 1, 96),
                     QString("layouts/%1_%2").arg(name).arg(document.pageCount()));
    }

    /// For the layouts that no window previews.
    void add(Report report) { m_reports.push_back(std::move(report)); }

    /// With the main window on the smallest display, and the window opened as the menu opens it: it stands whole in
    /// the program's window, and whatever of it has no room there scrolls into sight.
    void visitOnTheSmallDisplay(const QString& name)
    {
        const size_t before = m_workspace.screens().size();
        Screen* screen = openAsTheMenuDoes(name);
        // A window that says something on opening was told of at the full size, and one that takes the whole
        // display is seen on the smallest one already.
        if (screen && m_station.message().isEmpty() && !screen->isFullScreen()) {
            if (!screen->isMaximized() && !overFullScreen(*screen))
                checkFitsTheProgramsWindow(*screen);
            // A window that takes the program's window takes all of the smallest.
            if (screen->isMaximized()) {
                act([&] {
                    screen->setWindowState(Qt::WindowNoState);
                    screen->resize(SmallMainWindow);
                });
                awaitDisplay([&] { return screen->size() == SmallMainWindow; }, LookPatience);
            }
            Window window(screen);
            window.shot(name + "_1024");
            checkLayout(*screen, " at 1024×768");
            int overflow = sidewaysOverflow(*screen);
            if (auto* tabs = screen->findChild<QTabWidget*>()) {
                for (int page = 1; page < tabs->count(); ++page) {
                    act([&] { tabs->setCurrentIndex(page); });
                    window.shot(QString("%1_%2_1024").arg(name).arg(page + 1));
                    checkLayout(*screen, " at 1024×768");
                    overflow = std::max(overflow, sidewaysOverflow(*screen));
                }
            }
            if (overflow > 0)
                problems << QString("%1 scrolls sideways at 1024×768 by %2 px").arg(name).arg(overflow);
        }
        closeUpTo(before);
    }

    /// Opened in the program's window at its full size, which then narrows to the smallest display's and widens back:
    /// at each size the window stands as if it had been opened there.
    void visitThroughAResize(const QString& name, QSize full)
    {
        const size_t before = m_workspace.screens().size();
        Screen* screen = openAsTheMenuDoes(name);
        // One that takes the whole display, or stands over one that does, has no part in the program's window.
        if (screen && m_station.message().isEmpty() && !screen->isFullScreen() && !screen->isMaximized()
            && !overFullScreen(*screen)) {
            Window window(screen);
            m_station.resizeProgram(SmallMainWindow.width(), SmallMainWindow.height());
            window.shot(name + "_narrowed");
            checkFitsTheProgramsWindow(*screen);
            checkLayout(*screen, " narrowed to 1024×768");
            if (const int overflow = sidewaysOverflow(*screen); overflow > 0)
                problems << QString("%1 scrolls sideways narrowed to 1024×768 by %2 px").arg(name).arg(overflow);
            m_station.resizeProgram(full.width(), full.height());
            window.shot(name + "_widened");
            checkLayout(*screen, " widened back");
            if (const auto* body = screen->findChild<QScrollArea*>("body", Qt::FindDirectChildrenOnly);
                body && (body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible()))
                problems << QString("%1 scrolls widened back to 1366×768").arg(name);
            if (m_workspace.horizontalScrollBar()->isVisible() || m_workspace.verticalScrollBar()->isVisible())
                problems << QString("%1 leaves the program's window scrolling after a resize").arg(name);
        }
        closeUpTo(before);
    }

    QStringList problems;

private:
    /// Every message, and every window opened since there were that many.
    void closeUpTo(size_t before)
    {
        m_station.closeAll();
        while (m_workspace.screens().size() > before)
            act([this] { m_workspace.screens().back()->dismiss(); });
    }

    /// How much wider than its window a window's body is laid out: what the clerk must scroll sideways to reach.
    static int sidewaysOverflow(const Screen& screen)
    {
        const auto* body = screen.findChild<QScrollArea*>("body", Qt::FindDirectChildrenOnly);
        if (!body || !body->widget() || !body->isVisibleTo(&screen))
            return 0;
        return std::max(0, body->widget()->width() - body->viewport()->width());
    }

    void inspect(Screen& screen)
    {
        Window window(&screen);
        window.shot(screen.name());
        checkLayout(screen);
        checkEnterOrder(screen);
        // A window that takes the whole display has no title bar or menu beside it.
        if (const QSize least = screen.minimumSizeHint();
            least.boundedTo(screen.isFullScreen() ? SmallDisplay : Room) != least)
            problems << QString("%1 needs %2×%3").arg(screen.name()).arg(least.width()).arg(least.height());
        if (screen.isFullScreen())
            checkChildrenLeaveItWhole(screen);
        // Only a display smaller than that makes a window's body scroll.
        if (const auto* body = screen.findChild<QScrollArea*>("body", Qt::FindDirectChildrenOnly);
            body && (body->horizontalScrollBar()->isVisible() || body->verticalScrollBar()->isVisible()))
            problems << QString("%1 scrolls with the room of 1366×768").arg(screen.name());
        if (auto* tabs = screen.findChild<QTabWidget*>()) {
            for (int page = 1; page < tabs->count(); ++page) {
                act([&] { tabs->setCurrentIndex(page); });
                window.shot(screen.name() + "_" + QString::number(page + 1));
                checkLayout(screen);
            }
        }
        // A window that takes the whole display is also seen on the smallest one it must fit.
        if (screen.isFullScreen()) {
            act([&] {
                screen.setWindowState(Qt::WindowNoState);
                screen.resize(SmallDisplay);
            });
            awaitDisplay([&] { return screen.size() == SmallDisplay; }, LookPatience);
            window.shot(screen.name() + "_1024");
            if (screen.width() > SmallDisplay.width() || screen.height() > SmallDisplay.height())
                problems << QString("%1 needs %2×%3 of the whole display")
                                .arg(screen.name())
                                .arg(screen.width())
                                .arg(screen.height());
            checkLayout(screen);
            checkChildrenLeaveItWhole(screen);
        }
        // A topic that a screen names has a page of its own before the page of keys that every topic ends with.
        if (window.offers("helpbtn") && window.isEnabled("helpbtn")) {
            window.press("helpbtn");
            Screen* help = m_workspace.screens().back();
            const auto* text = help->findChild<QTextBrowser*>();
            if (help->name() != "help" || !text || text->toPlainText().startsWith("常用按鍵"))
                problems << screen.name() + " has no help page of its own";
            act([help] { help->dismiss(); });
        }
        // A document's print window has something to print only when its screen opens it.
        if (dynamic_cast<RecordScreen*>(&screen) && window.isEnabled("prnbtn"))
            window.press("prnbtn");
        // A window that prints the list it shows prints nothing before it is asked for one.
        if (dynamic_cast<ReportScreen*>(&screen) && window.offers("查詢"))
            window.press("查詢");
        // The tour opens every window modally, so a print window that opens beside its screen would wait behind it:
        // it is closed, and drawn on its own visit.
        const QWidget* modal = QApplication::activeModalWidget();
        if (Screen* beside = m_workspace.screens().back(); beside != &screen && modal && modal != beside->window())
            act([beside] { beside->dismiss(); });
        if (auto* form = dynamic_cast<ReportScreen*>(m_workspace.screens().back());
            form && m_station.message().isEmpty()) {
            act([&] { collectReports(*form); });
            Window(form).shot(form->name()).press("prvbtn");
        }
        if (auto* preview = dynamic_cast<PreviewWindow*>(m_workspace.screens().back()); preview && preview != &screen) {
            Window(preview).shot("preview");
            savePages(preview->document(), preview->document().name);
            m_previewed << preview->document().name;
        }
        checkNewRecordsEnterOrder(screen);
    }

    /// A window that takes the whole display is left as it was by every window it opens: in the same place, of the
    /// same size, still the whole display, and laid out as before.
    void checkChildrenLeaveItWhole(Screen& screen)
    {
        if (screen.isFullScreen())
            awaitDisplay([&] { return screen.size() == screen.screen()->size(); }, LookPatience);
        const QRect before = screen.geometry();
        const bool wasFullScreen = screen.isFullScreen();
        const QString size = QString("%1×%2").arg(before.width()).arg(before.height());
        for (Button* button : screen.findChildren<Button*>()) {
            const QString child = button->command().options.window;
            if (child.isEmpty() || !button->isVisible() || !button->isEnabled())
                continue;
            act([button] { button->click(); });
            Station::closeAbove(screen);
            awaitDisplay([&] { return screen.geometry() == before && screen.isFullScreen() == wasFullScreen; },
                         LookPatience);
            if (screen.geometry() != before || screen.isFullScreen() != wasFullScreen)
                problems << QString("%1 at %2 is moved by %3").arg(screen.name(), size, child);
            for (const QString& fault : layoutFaults(screen))
                problems << QString("%1 at %2 after %3: %4").arg(screen.name(), size, child, fault);
        }
    }

    void checkLayout(const Screen& screen, const QString& where = {})
    {
        // What a window does with a size that the window manager gave it may come a turn or two later.
        awaitDisplay([&] { return layoutFaults(screen).isEmpty(); }, LookPatience);
        for (const QString& fault : layoutFaults(screen))
            problems << screen.name() + where + ": " + fault;
    }

    /// A window of its own in the workspace where the menu opens it so, otherwise a modal one; a child window
    /// over its opener.
    Screen* openAsTheMenuDoes(const QString& name)
    {
        const Registration* registration = m_station.registry().find(name);
        if (!registration || !registration->opener.isEmpty())
            return m_station.openAnyhow(name);
        act([&] { m_workspace.open(name); });
        return m_workspace.find(name);
    }

    /// A window over one that takes the whole display stands on that display, whatever the program's window.
    static bool overFullScreen(const Screen& screen)
    {
        const auto* opener = dynamic_cast<const Screen*>(screen.parentWidget());
        return opener && (opener->isFullScreen() || overFullScreen(*opener));
    }

    void checkFitsTheProgramsWindow(const Screen& screen)
    {
        const QWidget& main = m_station.mainWindow();
        const QWidget* frame = screen.isWindow() ? &screen : screen.parentWidget();
        const auto box = [&] {
            return screen.isWindow()
                       ? screen.frameGeometry()
                       : QRect(frame->mapTo(&main, QPoint()), frame->size()).translated(main.geometry().topLeft());
        };
        // A window manager on its way to the maximised window that the program asked for may say for a while that it
        // is not: it then stands over the program's window.
        awaitDisplay([&] { return screen.isMaximized() || main.geometry().contains(box()); }, LookPatience);
        if (const QRect place = box(); !screen.isMaximized() && !main.geometry().contains(place)) {
            problems << QString("%1 at 1024×768 takes %2 of the program's %3")
                            .arg(screen.name(), shownPlace(place), shownPlace(main.geometry()));
        }
    }

    /// A record's fields take the focus only while it is being entered.
    void checkNewRecordsEnterOrder(Screen& screen)
    {
        m_station.closeAll();
        if (!m_workspace.isOpen(screen.name()) || !dynamic_cast<RecordScreen*>(&screen))
            return;
        Window window(&screen);
        if (!window.offers("newbtn") || !window.isEnabled("newbtn"))
            return;
        window.press("newbtn");
        if (m_station.message().isEmpty())
            checkEnterOrder(screen);
    }

    /// Enter walks the visible form as it reads: a card at a time, and in a card line by line, each from left to
    /// right. A picture's file name follows the form.
    void checkEnterOrder(Screen& screen)
    {
        struct Stop {
            Input* input;
            QRect box;  ///< Within the screen.
            QRect card; ///< The card around it, or the screen.
            bool isPicture;
        };
        std::vector<Stop> walked;
        for (QWidget* widget = screen.nextInFocusChain(); widget != &screen; widget = widget->nextInFocusChain()) {
            if (!(widget->focusPolicy() & Qt::TabFocus) || !widget->isEnabled() || !widget->isVisibleTo(&screen))
                continue;
            Input* input = enclosingInput(widget, screen);
            if (!input || !input->acceptsFocus() || std::ranges::count(walked, input, &Stop::input) > 0)
                continue;
            QWidget* card = widget;
            while (card != &screen && !card->property(CardProperty).toBool())
                card = card->parentWidget();
            walked.push_back({input, QRect(widget->mapTo(&screen, QPoint()), widget->size()),
                              QRect(card->mapTo(&screen, QPoint()), card->size()),
                              input->entry().options.isPictureName});
        }
        if (walked.empty())
            return;
        // The walk goes round; it begins where the form does.
        std::ranges::rotate(walked, std::ranges::find_if(walked, [](const Stop& stop) { return !stop.isPicture; }));
        // The cards in the order of the walk, which is the order of the layout: a column of cards is read before
        // the card beside it.
        std::vector<QRect> cards;
        for (const Stop& stop : walked) {
            if (std::ranges::count(cards, stop.card) == 0)
                cards.push_back(stop.card);
        }
        const auto cardOf = [&](const Stop& stop) { return std::ranges::find(cards, stop.card) - cards.begin(); };
        std::vector<Stop> read = walked;
        std::ranges::stable_sort(read, [&](const Stop& a, const Stop& b) {
            if (a.isPicture != b.isPicture)
                return b.isPicture;
            if (a.card != b.card)
                return cardOf(a) < cardOf(b);
            // One line while the centres lie within half a field of each other.
            if (std::abs(a.box.center().y() - b.box.center().y()) > std::min(a.box.height(), b.box.height()) / 2)
                return a.box.center().y() < b.box.center().y();
            return a.box.left() < b.box.left();
        });
        for (size_t i = 1; i < read.size(); ++i) {
            if (walked[i].input != read[i].input) {
                problems << QString("%1: Enter goes from %2 to %3 rather than to %4")
                                .arg(screen.name(), captionOf(*walked[i - 1].input), captionOf(*walked[i].input),
                                     captionOf(*read[i].input));
                return;
            }
        }
    }

    static Input* enclosingInput(QWidget* widget, Screen& screen)
    {
        for (; widget && widget != &screen; widget = widget->parentWidget()) {
            if (auto* input = dynamic_cast<Input*>(widget))
                return input;
        }
        return nullptr;
    }

    static QString captionOf(const Input& input)
    {
        const QString caption = input.entry().caption.simplified();
        return caption.isEmpty() ? QString::fromLatin1(input.entry().column.name) : caption;
    }

    /// With the criteria as they open, then with each choice in turn.
    void collectReports(ReportScreen& form)
    {
        std::vector<std::pair<Column, Value>> choices;
        for (Control* control : form.controls()) {
            const auto* input = dynamic_cast<Input*>(control);
            if (!input || input->entry().options.isReadOnly)
                continue;
            const Entry& entry = input->entry();
            if (entry.column.type == Type::Date && entry.caption.contains("從"))
                form.record().setValue(entry.column, m_station.context().today().addYears(-1));
            if (entry.options.kind == Entry::Kind::Check)
                choices.emplace_back(entry.column, 1);
            for (int number = 1; entry.column.isNumber() && number <= entry.options.captions.size(); ++number)
                choices.emplace_back(entry.column, number);
        }
        nameASampleDocument(form);
        const Row opening = form.record();
        collect(form);
        for (const auto& [field, value] : choices) {
            form.record() = Row(opening).setValue(field, value);
            collect(form);
        }
        form.record() = opening;
        form.refresh();
    }

    /// A list that prints nothing until a document is named gets the first one of the sample company that it finds.
    void nameASampleDocument(ReportScreen& form)
    {
        static const std::vector<std::pair<std::string_view, Field<QString>>> documents{{"lcItradeno", pdsn::itradeno}};
        for (const auto& [criterion, field] : documents) {
            const int index = form.record().indexOf(criterion);
            if (index < 0 || !form.record().at(index).text().isEmpty())
                continue;
            if (const std::optional<Row> row = m_station.database().first(from(*field.table).where(field != "")))
                form.record().setValue(form.record().columns().at(index), (*row)[field]);
        }
    }

    void collect(ReportScreen& form)
    {
        try {
            Report report = form.report();
            if (!report.rows.empty() && std::ranges::count(m_reports, report.layout, &Report::layout) == 0)
                m_reports.push_back(std::move(report));
        } catch (const Refusal&) {
            // Nothing to print with this choice.
        }
    }

    Station& m_station;
    Workspace& m_workspace;
    std::vector<Report> m_reports;
    QStringList m_previewed;
};

/// The front desk prints its invoice and receipts at the checkout only: these are drawn over a stored contract.
std::vector<Report> frontDeskPapers(Context& context)
{
    const std::optional<Row> contract = context.db().first(from(rent::table).orderBy({rent::tradeno}));
    if (!contract)
        return {};
    const QString number = (*contract)[rent::tradeno];
    Sale sale{.header = *contract,
              .lines = Lines(context.db(), views::rentitem_v, number),
              .kind = TaxKind((*contract)[rent::taxmark])};
    const auto name = [&](const QString& code) { return context.db().lookup(goods::goodname, goods::goodno == code); };
    const Report receipt = receiptReport(context, number);
    std::vector<Report> papers{standardInvoiceReport(context, sale, {"AB00000001"}, false, name),
                               contractFormReport(receipt)};
    for (const char* layout : {"rpoutfmtg", "rpoutfmtg2", "rpoutfmtg3", "rpoutfmtg4"})
        papers.push_back({layout, receipt.rows, receipt.values});
    return papers;
}

} // namespace

QStringList tour(Station& station)
{
    Tour tour(station);
    for (const QString& name : station.registry().names()) {
        // No window to look at: it backs up and ends the program.
        if (name != "backup7")
            tour.visit(name);
    }
    const QSize size = station.mainWindow().size();
    station.resizeProgram(SmallMainWindow.width(), SmallMainWindow.height());
    for (const QString& name : station.registry().names()) {
        if (name != "backup7")
            tour.visitOnTheSmallDisplay(name);
    }
    station.resizeProgram(size.width(), size.height());
    for (const QString& name : station.registry().names()) {
        if (name != "backup7")
            tour.visitThroughAResize(name, size);
    }
    for (Report& paper : frontDeskPapers(station.context()))
        tour.add(std::move(paper));
    for (const QString& layout : shippedLayouts())
        tour.draw(layout);
    return tour.problems;
}

} // namespace kevra

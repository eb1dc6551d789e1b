#include "gallery/tour.h"

#include "framework/printing/preview_window.h"
#include "framework/screens.h"
#include "report/engine/layout.h"

#include <QtWidgets>

namespace kevra {

namespace {

/// What is left of 1366×768 beside the title bars and the menu.
constexpr QSize Room(1350, 690);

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
                return saveShot(render(report, reportStyle(m_station.context())).pageImage(0, 96), "layouts/" + layout);
            } catch (const Error& error) {
                failure = failure.isEmpty() ? error.message() : failure;
                if (isItsOwn)
                    break;
            }
        }
        problems << layout + " cannot be drawn: " + failure;
    }

    QStringList problems;

private:
    void inspect(Screen& screen)
    {
        Window window(&screen);
        window.shot(screen.name());
        if (const QSize least = screen.minimumSizeHint(); least.boundedTo(Room) != least)
            problems << QString("%1 needs %2×%3").arg(screen.name()).arg(least.width()).arg(least.height());
        if (auto* tabs = screen.findChild<QTabWidget*>()) {
            for (int page = 1; page < tabs->count(); ++page) {
                act([&] { tabs->setCurrentIndex(page); });
                window.shot(screen.name() + "_" + QString::number(page + 1));
            }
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
        if (auto* form = dynamic_cast<ReportScreen*>(m_workspace.screens().back());
            form && m_station.message().isEmpty()) {
            act([&] { collectReports(*form); });
            Window(form).shot(form->name()).press("prvbtn");
        }
        if (auto* preview = dynamic_cast<PreviewWindow*>(m_workspace.screens().back()); preview && preview != &screen) {
            Window(preview).shot("preview");
            saveShot(preview->document().pageImage(0, 96), "layouts/" + preview->document().name);
            m_previewed << preview->document().name;
        }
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
        const Row opening = form.record();
        collect(form);
        for (const auto& [field, value] : choices) {
            form.record() = Row(opening).setValue(field, value);
            collect(form);
        }
        form.record() = opening;
        form.refresh();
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

} // namespace

QStringList tour(Station& station)
{
    Tour tour(station);
    for (const QString& name : station.registry().names()) {
        // No window to look at: it backs up and ends the program.
        if (name != "backup7")
            tour.visit(name);
    }
    for (const QString& layout : shippedLayouts())
        tour.draw(layout);
    return tour.problems;
}

} // namespace kevra

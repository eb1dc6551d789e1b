/*
 * Times what a clerk waits for at the screens, on the small and the large company in turns. A step
 * is first readied on both stations and then repeated, and its preparing and clearing up stay
 * outside the clock. The steps of screenTimes() lean on their order: a window opened for one may
 * serve the next, and it is closed only when no later step needs it. The list's end and the memory
 * are measured on a single station or workspace, without turns.
 */
#include "bench/measures.h"
#include "sample/clerk.h"

#include "framework/screens.h"

namespace kevra {

namespace {

/// Enough that two runs on a quiet machine give ratios within a tenth of their limit.
constexpr int Rounds = 25;
constexpr int LinesInDocument = 20;

Window open(Station& station, const QString& name)
{
    act([&] { station.mainWindow().workspace().open(name); });
    return station.window(name);
}

/// A step timed on each station in turns; `round` makes a station's round, readying what it needs first.
Pair timedInTurns(Stations stations, const std::function<std::function<double()>(Station&)>& round)
{
    // Activates the window before the step starts its own clock, so that the switch between
    // stations is not counted.
    const auto forward = [](Station& station, std::function<double()> step) {
        return [&station, step = std::move(step)] {
            bringForward(station);
            return step();
        };
    };
    // The small one's first, as the windows that they open are closed in the other order.
    const std::function<double()> small = forward(stations.small, round(stations.small));
    const std::function<double()> large = forward(stations.large, round(stations.large));
    // The readying ran once for each station; the steps run 1 + 25 × 3 = 76 times each, so a step
    // must leave its window as it found it.
    return inTurns(Rounds, small, large);
}

Pair openingTime(Stations stations, const QString& name)
{
    return timedInTurns(stations, [&](Station& station) {
        return [&station, name] {
            const double time = milliseconds([&] { open(station, name); });
            // Closed outside the time, so that the next turn opens the window anew.
            station.window(name).press("closebtn");
            return time;
        };
    });
}

/// A station's clerk, with the customers and items that its documents take.
struct Desk {
    explicit Desk(Station& station)
        : clerk(station.context(), 7),
          customers(station.database().rows(from(ctm::table).where(ctm::stopmk == 0).limit(30))),
          items(station.database().rows(from(goods::table).limit(LinesInDocument))),
          supplier(*station.database().first(from(sup::table)))
    {
    }
    Slip longContract()
    {
        restock(items);
        return clerk.contract(customers.front(), items);
    }
    /// Buys in what a store runs short of, as the clerk rents out only what is on its shelves: the issues emptied
    /// them, the small company's first, and its "20-line" documents shrank to a few lines midway through the rounds.
    void restock(const Rows& wanted)
    {
        constexpr int MostOnALine = 3;
        for (const QString store : {"TP", "TC"}) {
            // One item short is enough: with 2 on hand the whole list is bought in, with 3 nothing
            // is.
            const bool isShort = std::ranges::any_of(
                wanted, [&](const Row& item) { return clerk.onHand(store, item[goods::goodno]) < MostOnALine; });
            if (!isShort)
                continue;
            Slip purchase = clerk.purchase(supplier, wanted);
            // Replaces the store that the clerk chose, so that the goods reach the shelves found
            // short.
            purchase.header.set(inp::stno, store);
            clerk.post(purchase);
        }
    }

    Clerk clerk;
    Rows customers;
    Rows items;
    Row supplier;
};

/// Puts the slip on the screen as if it had been typed, and times F3.
std::function<double()> savingRound(Station& station, const QString& name, const std::function<Slip()>& compose)
{
    // Opened once and kept for all the turns; the caller closes it when they are over.
    Window window = open(station, name);
    return [&station, window, compose]() mutable {
        // Composed before the clock starts, as this may post purchases and contracts of its own.
        const Slip slip = compose();
        window.press("newbtn");
        act([&] {
            Screen& screen = window.screen();
            // The new record's own number is kept and put over the slip's, so that the screen
            // saves the record it has just begun.
            const Value number = screen.record().value(slip.kind->key);
            screen.record() = Row(slip.header).setValue(slip.kind->key, number);
            screen.lines(slip.lines->table()) = *slip.lines;
            screen.refresh();
        });
        const double saving = milliseconds([&] { window.key(Qt::Key_F3); });
        // The question follows the save. "No" leaves the window ready for the next turn's new
        // record.
        station.expectMessage("是否繼續").answer(Answer::No);
        return saving;
    };
}

} // namespace

PairedMeasures screenTimes(Stations stations)
{
    PairedMeasures times{{"open customer screen", openingTime(stations, "ctm")},
                         {"open item screen", openingTime(stations, "goods")},
                         {"open contract screen", openingTime(stations, "rent")}};

    times.emplace_back("next contract", timedInTurns(stations, [](Station& station) {
                           Window contract = open(station, "rent");
                           return [contract]() mutable {
                               return milliseconds([&] { contract.key(Qt::Key_K, Qt::AltModifier); });
                           };
                       }));
    // Takes over the contract windows left open by the step before, so it cannot come ahead of it.
    times.emplace_back("F2 customer list", timedInTurns(stations, [](Station& station) {
                           Window contract = station.window("rent");
                           contract.press("newbtn").click("客戶代號");
                           return [&station, contract]() mutable {
                               const double time = milliseconds([&] { contract.key(Qt::Key_F2); });
                               // Cancelled, so that the field stays as it was and F2 can be
                               // pressed there again.
                               station.window("seekctm").press("cancel");
                               return time;
                           };
                       }));
    // The one opened last first, as each waits inside the other.
    for (Station* station : {&stations.large, &stations.small})
        station->window("rent").press("abortbtn").press("closebtn");

    // The saving and counter steps hold references to the desks, which therefore have to outlive
    // them.
    Desk smallDesk(stations.small);
    Desk largeDesk(stations.large);
    const auto deskOf = [&](Station& station) -> Desk& { return &station == &stations.small ? smallDesk : largeDesk; };
    const auto saving = [&](const QString& name, const std::function<Slip(Desk&)>& compose) {
        const Pair time = timedInTurns(stations, [&](Station& station) {
            Desk& desk = deskOf(station);
            return savingRound(station, name, [&desk, compose] { return compose(desk); });
        });
        for (Station* station : {&stations.large, &stations.small})
            station->window(name).press("closebtn");
        return time;
    };
    times.emplace_back("save 20-line contract", saving("rent", [](Desk& desk) { return desk.longContract(); }));
    // An issue needs a posted contract, so each turn posts a new one before its time begins.
    times.emplace_back("save 20-line issue", saving("rtoutp", [](Desk& desk) {
                           return desk.clerk.issueOf(desk.clerk.post(desk.longContract()));
                       }));
    times.emplace_back("save 20-line receipt", saving("recashin", [](Desk& desk) {
                           Rows contracts;
                           // Twenty posted contracts of one item each, all for the same customer,
                           // give the receipt its 20 lines. Stock is checked before each of them.
                           while (contracts.size() < LinesInDocument) {
                               desk.restock({desk.items.front()});
                               contracts.push_back(
                                   desk.clerk.post(desk.clerk.contract(desk.customers.front(), {desk.items.front()})));
                           }
                           return desk.clerk.receiptFor(contracts);
                       }));

    times.emplace_back("counter lookup", timedInTurns(stations, [&](Station& station) {
                           Window counter = open(station, "counter");
                           Desk& desk = deskOf(station);
                           return [counter, &desk]() mutable {
                               // The customer is filled in first; only the lookup that Return sets
                               // off is timed.
                               counter.fill("客戶代號", desk.clerk.oneOf(desk.customers)[ctm::ctmno]);
                               return milliseconds([&] { counter.key(Qt::Key_Return); });
                           };
                       }));
    stations.small.closeAll();
    stations.large.closeAll();
    return times;
}

double issueListEnd(Station& station)
{
    constexpr int Rounds = 9;
    return median(Rounds, [&station] {
        // Filled inside the timed call but needed after it, for End and for closing the list. Each
        // round asks anew, so the first page is not one already open.
        std::optional<Window> list;
        const double firstPage = milliseconds([&] { list = station.ask("seekrtoutp"); });
        const double end = milliseconds([&] { list->key(Qt::Key_End); });
        list->press("cancel");
        return end / firstPage;
    });
}

double memoryWithTenScreens(Workspace& workspace)
{
    for (const char* name :
         {"output4", "goods", "rent", "rtoutp", "rtoutpb", "recashin", "guart", "input", "cashout", "ctm"})
        act([&] { workspace.open(name); });
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    // Linux gives VmRSS in kilobytes, so 204800 becomes 200 MB. It is read while the ten windows
    // are still open; without a match the result is 0.
    return QRegularExpression(R"(VmRSS:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024;
}

} // namespace kevra

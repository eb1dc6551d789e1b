#include "bench/measures.h"
#include "sample/clerk.h"

#include "framework/screens.h"

namespace kevra {

namespace {

constexpr int Rounds = 9;
constexpr int LinesInDocument = 20;

Window open(Station& station, const QString& name)
{
    act([&] { station.mainWindow().workspace().open(name); });
    return station.window(name);
}

double openingTime(Station& station, const QString& name)
{
    return median(Rounds, [&] {
        const double time = milliseconds([&] { open(station, name); });
        station.window(name).press("closebtn");
        return time;
    });
}

/// Puts the slip on the screen as if it had been typed, and times F3.
double savingTime(Station& station, const QString& name, const std::function<Slip()>& compose)
{
    Window window = open(station, name);
    const double time = median(Rounds, [&] {
        const Slip slip = compose();
        window.press("newbtn");
        act([&] {
            Screen& screen = window.screen();
            const Value number = screen.record().value(slip.kind->key);
            screen.record() = Row(slip.header).setValue(slip.kind->key, number);
            screen.lines(slip.lines->table()) = *slip.lines;
            screen.refresh();
        });
        const double saving = milliseconds([&] { window.key(Qt::Key_F3); });
        station.expectMessage("是否繼續").answer(Answer::No);
        return saving;
    });
    window.press("closebtn");
    return time;
}

} // namespace

Measures screenTimes(Station& station)
{
    Measures times{{"open customer screen", openingTime(station, "ctm")},
                   {"open item screen", openingTime(station, "goods")},
                   {"open contract screen", openingTime(station, "rent")}};

    Window contract = open(station, "rent");
    times.emplace_back("next contract",
                       median(Rounds, [&] { return milliseconds([&] { contract.key(Qt::Key_K, Qt::AltModifier); }); }));
    contract.press("newbtn").click("客戶代號");
    times.emplace_back("F2 customer list", median(Rounds, [&] {
                           const double time = milliseconds([&] { contract.key(Qt::Key_F2); });
                           station.window("seekctm").press("cancel");
                           return time;
                       }));
    contract.press("abortbtn").press("closebtn");

    Clerk clerk(station.context(), 7);
    const Rows customers = station.database().rows(from(ctm::table).where(ctm::stopmk == 0).limit(30));
    const Rows items = station.database().rows(from(goods::table).limit(LinesInDocument));
    const auto longContract = [&] { return clerk.contract(customers.front(), items); };
    times.emplace_back("save 20-line contract", savingTime(station, "rent", longContract));
    times.emplace_back("save 20-line issue",
                       savingTime(station, "rtoutp", [&] { return clerk.issueOf(clerk.post(longContract())); }));
    times.emplace_back("save 20-line receipt", savingTime(station, "recashin", [&] {
                           Rows contracts;
                           while (contracts.size() < LinesInDocument)
                               contracts.push_back(clerk.post(clerk.contract(customers.front(), {items.front()})));
                           return clerk.receiptFor(contracts);
                       }));

    Window counter = open(station, "counter");
    times.emplace_back("counter lookup", median(Rounds, [&] {
                           counter.fill("客戶代號", clerk.oneOf(customers)[ctm::ctmno]);
                           return milliseconds([&] { counter.key(Qt::Key_Return); });
                       }));
    station.closeAll();
    return times;
}

double memoryWithTenScreens(Workspace& workspace)
{
    for (const char* name :
         {"output4", "goods", "rent", "rtoutp", "rtoutpb", "recashin", "guart", "input", "cashout", "ctm"})
        act([&] { workspace.open(name); });
    QFile status("/proc/self/status");
    status.open(QIODevice::ReadOnly);
    return QRegularExpression(R"(VmRSS:\s*(\d+))").match(status.readAll()).captured(1).toDouble() / 1024;
}

} // namespace kevra

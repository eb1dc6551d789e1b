#pragma once

#include "driver/station.h"
#include "framework/forms/workspace.h"
#include "partners/rules/calls.h"
#include "schema/tables.h"

namespace kevra {

using testing::AllOf;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

/// A company with three customers, two suppliers, two lessors and a member of staff.
class PartnersTest : public StationTest {
protected:
    using Values = std::vector<std::pair<Column, Value>>;

    // The records are chosen to tell near matches apart, so a change here can break tests far
    // away. S10 begins with S1 but has no staff record, which separates whole from partial
    // comparison and leaves the staff name blank. C2 is stored before C1, so a list in code order
    // cannot come from the order of entry.
    PartnersTest()
    {
        station.settings().setValue(setting::title, "宏達機具租賃有限公司");
        station.settings().setValue(setting::address, "台中市西屯區工業一路 88 號");
        station.settings().setValue(setting::tel, "04-2359-1688");
        // clang-format off
        add(sales::table, {{sales::salesno, "S1"}, {sales::salesname, "林志豪"}});
        add(ctm::table, {{ctm::ctmno, "C2"}, {ctm::ctmname, "永豐營造股份有限公司"}, {ctm::shortname, "永豐營造"},
                         {ctm::idno, "04595257"}, {ctm::attention, "陳美玲"}, {ctm::tel1, "02-2755-6600"},
                         {ctm::fax1, "02-2755-6601"}, {ctm::mobtel, "0912-345678"}, {ctm::email, "mei@yf.example"},
                         {ctm::areano, "106"}, {ctm::addressc, "台北市大安區信義路四段 100 號 12 樓"},
                         {ctm::addressr, "台北市中山區南京東路二段 8 號"}, {ctm::addresss, "新北市林口區文化三路工地"},
                         {ctm::salesno, "S1"}, {ctm::crareano, "A02"}, {ctm::ctmkname, "營造"}, {ctm::paytype, 2},
                         {ctm::payday, 30}, {ctm::taxmark, 1}, {ctm::credit, 500000}, {ctm::ctmnamer, "永豐總公司"},
                         {ctm::tellist, "0933,0944"}});
        add(ctm::table, {{ctm::ctmno, "C1"}, {ctm::ctmname, "ABC 會展企劃"}, {ctm::tel1, "04-2326-1200"},
                         {ctm::areano, "403"}, {ctm::addressc, "台中市西區公益路 68 號"}, {ctm::addressr, "高雄市苓雅區四維路 2 號"},
                         {ctm::crareano, "01"}, {ctm::stopmk, 1}, {ctm::udcname1, "金卡"}});
        add(ctm::table, {{ctm::ctmno, "C3"}, {ctm::ctmname, "abc 工作室"}, {ctm::salesno, "S10"}});
        add(sup::table, {{sup::supno, "V1"}, {sup::supname, "大同機電工業股份有限公司"}, {sup::idno, "11026506"},
                         {sup::attention, "黃國華"}, {sup::tel1, "02-2592-5252"}, {sup::email, "sales@tt.example"},
                         {sup::areano, "104"}, {sup::addressc, "台北市中山區中山北路三段 22 號"}, {sup::paytype, 2},
                         {sup::payday, 60}});
        add(sup::table, {{sup::supno, "V2"}, {sup::supname, "南興五金行"}, {sup::addressc, "台南市東區中華東路 5 號"}});
        add(renter::table, {{renter::renno, "L1"}, {renter::renname, "張文雄"}, {renter::idno, "A123456789"},
                            {renter::tel1, "03-335-7788"}, {renter::addressc, "桃園市桃園區中正路 300 號"},
                            {renter::salesno, "S1"}});
        add(renter::table, {{renter::renno, "L2"}, {renter::renname, "長榮重機"}, {renter::salesno, "S10"}});
        // clang-format on
    }

    void add(const Table& table, std::initializer_list<std::pair<Column, Value>> values)
    {
        db.save(Row(table, values));
    }
    void set(const Position& position, const QString& text) { station.settings().set(position, text); }
    // Works only on a screen that is being edited and whose entry is accepted, since it insists on
    // the closing message. Answering No declines to go on with a further entry.
    void save(Window& screen)
    {
        screen.key(Qt::Key_F3);
        station.expectMessage("存檔完畢!是否繼續").answer(Answer::No);
    }
    Workspace& workspace() { return station.mainWindow().workspace(); }
    CallFlags& calls() { return workspace().shared<CallFlags>(); }

    /// Puts a window in another's place that notes its request and gives this answer at once.
    void standIn(const QString& window, const std::optional<Choice>& answer = {})
    {
        // The window answers or dismisses itself while it is still being constructed, so the
        // caller has its reply without any key being pressed. Inside this class the name answer
        // means the method of the screen, not the parameter of the enclosing function.
        struct StandIn : Screen {
            StandIn(const Opening& opening, Request* noted, const std::optional<Choice>& choice) : Screen(opening)
            {
                *noted = request();
                choice ? answer(*choice) : dismiss();
            }
        };
        Registry spare;
        Registry& registry = station.registry();
        // A window that is already registered is built in the spare registry first, and its entry
        // is then copied over the real one. An unknown window is added to the real registry
        // directly, and the copy below then assigns the entry to itself.
        const Registration& added = (registry.find(window) ? spare : registry).add<StandIn>(window, &requested, answer);
        // The copy has to be made before the spare registry goes out of scope.
        const_cast<Registration&>(*registry.find(window)) = added;
    }

    Request requested;
};

} // namespace kevra

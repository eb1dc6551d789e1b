/*
 * Runs the punch window, where four keys record the start and end of work and of overtime. The
 * constructor reads who is on duty into m_onDuty, and each key calls clock() with its own Punch
 * kind. clock() identifies the employee through "chklogin2", records the punch, then changes
 * m_onDuty in memory to match. The list is read from the database once, so punches made elsewhere
 * appear only when the window is opened again.
 */
#include "framework/controls/row_list.h"
#include "framework/screens.h"
#include "framework/touch/paging_keys.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/staff_clock.h"
#include "frontdesk/screens/screens.h"

#include <QScopeGuard>

namespace kevra {

namespace {

constexpr auto BusinessDay = dateField("ldToday");
constexpr auto WorkType = textField("worktype", 6);

// Both messages of one punch kind: refused when nobody was identified, done once the punch is
// recorded.
struct PunchTexts {
    QString refused;
    QString done;
};

PunchTexts textsOf(Punch kind)
{
    switch (kind) {
    case Punch::In:
        return {"請輸入正確的資訊,否則無法上班", "上班登入OK!"};
    case Punch::Out:
        return {"請輸入正確的資訊,否則無法下班", "下班登出OK!"};
    case Punch::OvertimeStart:
        return {"請輸入正確的資訊,否則無法開始加班", "加班開始OK!"};
    case Punch::OvertimeEnd:
        return {"請輸入正確的資訊,否則無法結束加班", "加班結束OK!"};
    }
    // Reached only by a value outside the four kinds, which gets two empty texts.
    return {};
}

/// `punch`: staff clock in and out and keep their overtime, each proving who they are on the keypad.
class StaffClock : public Screen {
public:
    explicit StaffClock(const Opening& opening) : Screen(opening)
    {
        setTitle("員工打卡系統");
        // The list has to exist before setBody(), which places it and hands it to the paging keys.
        m_list = new RowList(*this,
                             {{"員工編號", tsclasslog::salesno},
                              {"員工名稱", sales::salesname},
                              {"狀態", WorkType},
                              {"起始時間", tsclasslog::mtime}},
                             8);
        m_onDuty = onDuty(db(), context().clock().date());
        m_list->setRows(m_onDuty);
        const auto action = [this](const QString& caption, const QString& icon, Punch kind) {
            // kind is captured by value, because the key is pressed long after the constructor and
            // its locals are gone.
            return scmdbtn(caption, [this, kind] { clock(kind); }).icon(icon).named(caption).large();
        };
        // clang-format off
        setBody(Stack{
            Form{getkey("營  業  日", BusinessDay).readOnly()},
            Strip{action("上班打卡", "media-playback-start", Punch::In),
                  action("下班打卡", "media-playback-stop", Punch::Out),
                  action("加班開始", "appointment-new", Punch::OvertimeStart),
                  action("加班結束", "appointment-recurring", Punch::OvertimeEnd)},
            Item(m_list),
            Strip{Item(pagingKeys(m_list)), stretch,
                  scmdbtn("離　　開", [this] { dismiss(); }).icon("application-exit").skipsChecks().named("exitbtn").forFinger()}});
        // clang-format on
        record().setValue(BusinessDay, context().today());
    }

private:
    // Nothing is recorded until the employee is known. The punch then goes to the database first
    // and m_onDuty follows, so a punch that throws leaves the rows as they were.
    void clock(Punch kind)
    {
        // A clock-out counts from the press, however long the keypad takes.
        const QDateTime pressed = context().clock();
        const PunchTexts texts = textsOf(kind);
        const std::optional<Choice> confirmed = ask("chklogin2");
        // A cancelled keypad and a blank key both end up as an empty number, so the one test below
        // refuses both.
        const QString salesno = confirmed ? withoutTrailingBlanks(confirmed->key) : QString();
        // Whatever comes of it, the list is shown again from its first line.
        const auto showAgain = qScopeGuard([this] { m_list->setRows(m_onDuty); });
        // The guard above already stands, so the list is shown again even when this throws.
        if (isBlank(salesno))
            throw Refusal(texts.refused);
        const bool endsWork = kind == Punch::Out || kind == Punch::OvertimeEnd;
        if (endsWork)
            context().tillShift.clear();
        // With a press at 18:00 and the keypad finished at 18:02, a clock-out is stored as 18:00
        // and a clock-in as 18:02.
        const QDateTime at = endsWork ? pressed : context().clock();
        const QString time = punch(db(), kind, salesno, at);

        const QString name = staffName(db(), salesno);
        // This text must equal the one a start writes into WorkType below, since the row to remove
        // is found by it. It is used only when work or overtime ends.
        const QString status = kind == Punch::Out ? "上班" : "加班";
        if (kind == Punch::Out || kind == Punch::OvertimeEnd) {
            // Number and status must both match, so ending overtime leaves the same person's row
            // for normal work in the list.
            std::erase_if(m_onDuty, [&](const Row& row) {
                return row[tsclasslog::salesno] == salesno && row[WorkType] == status;
            });
        } else {
            // The new row goes to the end of the list and shows the time that punch() returned,
            // the same one the message gives.
            m_onDuty.push_back(Row{{tsclasslog::salesno, salesno},
                                   {sales::salesname, name},
                                   {WorkType, QString(kind == Punch::In ? "上班" : "加班")},
                                   {tsclasslog::mtime, time}});
        }
        inform(name.trimmed() + " 您好\n\n" + texts.done + "\n\n" + formatDate(at.date(), settings().dateFormat())
               + "  " + time);
    }

    RowList* m_list;
    Rows m_onDuty;
};

} // namespace

void registerStaffClock(Registry& registry)
{
    registry.add<StaffClock>("punch").modal();
}

} // namespace kevra

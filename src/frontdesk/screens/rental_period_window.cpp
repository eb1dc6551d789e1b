/*
 * Edits the start, end and number of days of a rental in the cashier's own record. Each change
 * ends in reconcile(), which passes the three values to reconciled() and writes all three back,
 * and the PeriodOrder says which of them take precedence. As the record is shared, changes reach
 * the sale at once and closing the window needs no answer.
 */
#include "framework/screens.h"
#include "frontdesk/rules/rental_period.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

constexpr auto RentalDays = intField("nRentday", 5);

// Edits the dates of the cashier's sale; closing keeps them, and the cashier's save stores them.
class RentalPeriodWindow : public Screen {
public:
    explicit RentalPeriodWindow(const Opening& opening) : Screen(opening)
    {
        // Without an opener there is no record to share, and the window works on its own.
        if (opening.opener)
            shareOpenersRecord();
        setTitle("租期設定");
        // Leaving a box lets the dates decide, the box for the days included; only the keypad and
        // the end date's calendar put the end and the count first.
        const auto leave = [this] { reconcile(PeriodOrder::DatesFirst); };
        // clang-format off
        setBody(Stack{
            Card(Form{
                Strip{getkey("租借起日", rent::brdate).onLeave(leave),
                      scmdbtn("日曆", [this] { pickDate(rent::brdate, PeriodOrder::DatesFirst); })
                          .named("pick_brdate").icon("view-calendar")}, br,
                Strip{getkey("租借止日", rent::erdate).onLeave(leave),
                      scmdbtn("日曆", [this] { pickDate(rent::erdate, PeriodOrder::EndAndCountFirst); })
                          .named("pick_erdate").icon("view-calendar")}, br,
                Strip{getkey("租借天數", RentalDays).initially(0).onLeave(leave),
                      scmdbtn("鍵盤", [this] { askDays(); }).named("keypad").opens("qtyadd").icon("input-keyboard")}}),
            Strip{stretch, scmdbtn("重置", [] {}).icon("edit-undo"),
                  scmdbtn("確定", [this] { dismiss(); }).icon("dialog-ok")}});
        // clang-format on
    }

private:
    RentalPeriod period() const { return {record()[rent::brdate], record()[rent::erdate], record()[RentalDays]}; }

    void reconcile(PeriodOrder order)
    {
        const RentalPeriod result = reconciled(period(), order);
        // All three are written together, so that the record does not keep a new date beside an
        // old count.
        record().set(rent::brdate, result.start).set(rent::erdate, result.end).set(RentalDays, result.days);
    }

    void pickDate(const Field<QDate>& box, PeriodOrder order)
    {
        if (const std::optional<Choice> picked = ask("calendar", {.arguments = {record()[box]}}))
            record().set(box, Value(picked->key).date());
        // Runs after a cancelled calendar as well, with the dates unchanged.
        reconcile(order);
    }

    void askDays()
    {
        // A count of days needs one fixed date to reckon from, so the keypad does not open while
        // both are missing.
        if (!record()[rent::brdate].isValid() && !record()[rent::erdate].isValid()) {
            inform("租借起日或租借止日必需輸入其中一個");
            return;
        }
        // Cancel answers one day, as the keypad always has.
        // Beside its key, so that the days stay in sight.
        const Button& key = button("keypad");
        const std::optional<Choice> typed =
            ask("qtyadd", {.arguments = {0}, .at = key.mapToGlobal(QPoint(key.width(), 0))});
        // A negative entry is raised to 0, so -3 is stored as 0, while cancelling gives 1.
        record().set(RentalDays, typed ? std::max(Value(typed->key).number().toInt(), 0) : 1);
        reconcile(PeriodOrder::EndAndCountFirst);
    }
};

} // namespace

void registerRentalPeriodWindow(Registry& registry)
{
    registry.add<RentalPeriodWindow>("rsetdate").modal();
}

} // namespace kevra

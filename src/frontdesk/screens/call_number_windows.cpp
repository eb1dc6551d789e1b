#include "framework/screens.h"
#include "frontdesk/rules/call_numbers.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

// Works on the counter itself: a number typed here is the last one handed out, so the next sale gets one more.
class CallCounterWindow : public Screen {
public:
    explicit CallCounterWindow(const Opening& opening) : Screen(opening)
    {
        const std::optional<Row> counter = db().first(from(seqno::table));
        setTitle("流水叫號設定");
        setBody(Stack{Card(Form{getkey("目前編號", seqno::usesno)
                                    .initially(counter ? counter->value(seqno::usesno) : Value(Decimal()))
                                    .onLeave([this] { store(); })}),
                      Strip{stretch, scmdbtn("確定", [this] { dismiss(); }).icon("dialog-ok"),
                            scmdbtn("歸零", [this] { reset(); }).icon("edit-clear")}});
    }

private:
    void store() { setCallCounter(db(), record()[seqno::usesno].toInt64()); }

    void reset()
    {
        setCallCounter(db(), 0);
        dismiss();
    }
};

// Edits the remark of the sale the cashier is writing; the cashier's save stores it.
class SaleRemarkWindow : public Screen {
public:
    explicit SaleRemarkWindow(const Opening& opening) : Screen(opening)
    {
        if (opening.opener)
            shareOpenersRecord();
        setTitle("備註說明輸入視窗");
        setBody(Stack{Card(Form{textget("備註說明", rent::remark).lines(10).span(2).phrases("備註片語")}),
                      Strip{stretch, scmdbtn("離開", [this] { dismiss(); }).key('C').icon("window-close")}});
    }
};

} // namespace

void registerCallNumberWindows(Registry& registry)
{
    registry.add<CallCounterWindow>("snoset").modal();
    registry.add<SaleRemarkWindow>("rentremark").modal();
}

} // namespace kevra

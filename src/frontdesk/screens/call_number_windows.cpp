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

} // namespace

void registerCallNumberWindows(Registry& registry)
{
    registry.add<CallCounterWindow>("snoset").modal();
}

} // namespace kevra

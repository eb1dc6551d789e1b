#include "framework/screens.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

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

void registerSaleRemarkWindow(Registry& registry)
{
    registry.add<SaleRemarkWindow>("rentremark").modal();
}

} // namespace kevra

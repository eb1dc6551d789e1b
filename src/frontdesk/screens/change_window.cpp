#include "framework/screens.h"
#include "frontdesk/screens/cashier_fields.h"
#include "frontdesk/screens/screens.h"

#include <QTimer>

namespace kevra {

namespace {

using namespace cashier;

/// The change after a sale, large enough to read across the counter; it goes by itself after ten seconds.
class ChangeWindow : public Screen {
public:
    explicit ChangeWindow(const Opening& opening) : Screen(opening)
    {
        setTitle("找零金額顯示");
        record().put(panelTotal, argument(0).number());
        QWidget* amount = Form{getkey("找零金額", panelTotal).readOnly().mask(Mask::Amount).width(12)}.build(*this);
        for (QLineEdit* editor : amount->findChildren<QLineEdit*>()) {
            QFont large = editor->font();
            large.setPixelSize(40);
            large.setBold(true);
            editor->setFont(large);
            editor->setMinimumHeight(56);
        }
        setBody(Stack{Item(amount), Strip{stretch, scmdbtn("關閉", [this] { dismiss(); }).key('C')}});
        QTimer::singleShot(std::chrono::seconds(10), this, [this] { dismiss(); });
    }
};

} // namespace

void registerChangeWindow(Registry& registry)
{
    registry.add<ChangeWindow>("dispret").modal();
}

} // namespace kevra

/*
 * Offers a modal window whose main button recomputes the stock figures and shows item codes on the
 * status line as the work goes on. The recompute runs inside the button's handler, so the handler
 * ends only when recomputeStock() has returned or thrown an Error, and each outcome has its own
 * message.
 */
#include "framework/screens.h"
#include "maintenance/rules/stock_recompute.h"
#include "maintenance/screens/screens.h"

#include <QDeadlineTimer>

namespace kevra {

namespace {

/// Painting every item's code would keep the other workstations waiting.
constexpr std::chrono::milliseconds StatusInterval(100);

class StockRecomputeScreen : public Screen {
public:
    explicit StockRecomputeScreen(const Opening& opening) : Screen(opening)
    {
        setTitle("重新計算庫存數");
        setBody(Stack{Card(slabel("依進貨、進退、出庫、歸還及盤點單據,重新計算各庫別與各品項的庫存數。\n"
                                  "計算期間,其他工作站的單據存檔會稍候。")),
                      Strip{stretch, scmdbtn("重新計算庫存", [this] { recompute(); }).icon("view-refresh"),
                            scmdbtn("結束", [this] { dismiss(); }).icon("application-exit")}});
    }

private:
    void recompute()
    {
        status("重新計算庫存,請耐心等待..");
        QDeadlineTimer nextStatus(StatusInterval);
        try {
            recomputeStock(db(), settings(), [&](const QString& item) {
                // The timer starts before the work, so the first code appears after 100 ms at the
                // earliest. With an item every 10 ms, about one code in ten is painted.
                if (!nextStatus.hasExpired())
                    return;
                status(item);
                nextStatus.setRemainingTime(StatusInterval);
            });
            inform("更新完成");
        } catch (const Error& error) {
            msgbox(MessageKind::Information, "存檔不成功,請重存!", error.message());
        }
    }
};

} // namespace

void registerStockRecompute(Registry& registry)
{
    registry.add<StockRecomputeScreen>("chkqty").modal();
}

} // namespace kevra

#include "framework/screens.h"
#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"
#include "shell/counters.h"

namespace kevra {

namespace {

struct NumberedKind {
    const char* caption;
    QStringList modes;
    int modePosition;
    int letterPosition;
    Field<QString> counter;
};

std::vector<NumberedKind> numberedKinds()
{
    const QStringList plain{"流水號", "自定"};
    const QStringList dated{"流水號", "自定", "年月日", "年月"};
    return {
        {"[01]客戶代號", plain, 299, 300, seqno::ctmseqno},
        {"[02]廠商代號", plain, 301, 302, seqno::supseqno},
        {"[03]業務代號", plain, 303, 304, seqno::salesseqno},
        {"[04]細類別單號", plain, 307, 308, reseqno::skseqno},
        {"[05]中類別單號", plain, 305, 306, reseqno::mkseqno},
        {"[06]租賃單號", dated, 309, 310, reseqno::rentseqno},
        {"[07]押金單號", plain, 312, 313, reseqno::guseqno},
        {"[08]收款沖帳單號", plain, 314, 315, reseqno::chseqno},
        {"[10]押金退款單號", plain, 316, 317, reseqno::bguseqno},
        {"[11]租借出庫單號", plain, 318, 319, reseqno::rtoseqno},
        {"[12]歸還入庫單號", plain, 332, 333, reseqno::reobseqno},
        {"[13]進貨單號", dated, 242, 287, reseqno::inpseqno},
        {"[14]進退單號", dated, 264, 288, reseqno::inpbseqno},
        {"[15]付款單號", {"流水號", "自行輸入"}, 244, 289, reseqno::icashseqno},
    };
}

/// Writes on leaving, but only what the user changed: other workstations go on taking numbers meanwhile.
Entry counterBox(const Field<QString>& counter)
{
    const auto isEdited = std::make_shared<bool>(false);
    return getkey({}, counter)
        .width(20)
        .initiallyFrom([counter](Screen& screen) { return screen.db().lookup(counter, {}); })
        .onChange([isEdited] { *isEdited = true; })
        .onLeave([isEdited, counter](Screen& screen, Row& record) {
            if (*isEdited)
                screen.db().save(counterRecord(screen.db(), *counter.table).set(counter, record[counter]));
            *isEdited = false;
        });
}

} // namespace

Item numberingPage(SettingsFields& fields)
{
    std::vector<Items> rows;
    for (const NumberedKind& kind : numberedKinds()) {
        rows.push_back({slabel(kind.caption), fields.options({}, {'1', kind.modePosition}, kind.modes),
                        fields.text({}, {'1', kind.letterPosition}, 1), counterBox(kind.counter)});
    }
    return Card(fieldTable({"單號名稱", "功能選擇", "起始字元", "目前編號"}, rows));
}

} // namespace kevra

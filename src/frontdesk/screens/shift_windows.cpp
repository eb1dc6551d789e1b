/*
 * Registers the shift table's editor under "possch", its caption adjustment screen under
 * "scr_possch" and a modal picker under "seekpossch". The editor and the picker work on the same
 * possch fields, so a column changed in one usually needs a look at the other.
 */
#include "framework/controls/row_list.h"
#include "framework/screens.h"
#include "framework/touch/paging_keys.h"
#include "frontdesk/screens/screens.h"

namespace kevra {

namespace {

/// `seekpossch`: the shifts by code. A touch on a code picks it, as Enter or a double click does anywhere.
class ShiftList : public ListWindow {
public:
    // The paging keys come through a callable, so m_list is read when they are made and not while
    // these arguments are put together, before ListWindow is constructed.
    explicit ShiftList(const Opening& opening)
        : ListWindow(opening, "班別選擇視窗",
                     {{"班別代號", possch::schno},
                      {"班別名稱", possch::schname},
                      {"開始時間", possch::scbdate},
                      {"結束時間", possch::scedate}},
                     possch::schno, Item([this](Screen&) { return pagingKeys(m_list); }))
    {
        m_list->setRows(from(possch::table).orderBy({possch::schno}));
        connect(m_list, &RowList::clicked, this, [this](const QModelIndex& index) {
            // Column 0 is the code only because possch::schno heads the column list above;
            // reordering the columns means changing this number.
            if (index.column() == 0)
                perform([this] { choose(); });
        });
    }
};

} // namespace

void registerShiftWindows(Registry& registry)
{
    // clang-format off
    registry.add("possch", CodeTable{
        .title = "班別資料建立系統",
        .view = &views::possch_v,
        .columns = {{"班別代號", possch::schno}, {"班別名稱", possch::schname},
                    {"起始時間", possch::scbdate}, {"終止時間", possch::scedate}},
        .required = possch::schno,
        .isAdjustable = true});
    registry.add("scr_possch", screenAdjustment("調整視窗", {"欄位名稱調整(Screen)"}));
    // clang-format on
    registry.add<ShiftList>("seekpossch").modal();
}

} // namespace kevra

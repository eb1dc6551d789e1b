/*
 * Finds a bank in the nationwide list by its code or by part of its name. The query window hands
 * its criteria to findBank, which answers at once for a typed code or a single match and opens the
 * pick list only for several. The seek window serves the code field of the query.
 */
#include "cheques/screens/screens.h"
#include "framework/screens.h"

namespace kevra {

namespace {

constexpr auto SoughtName = textField("bankname", 50);

/// A typed code is the answer; else the banks whose name holds the text, one of them picked when there are several.
std::optional<Choice> findBank(Screen& screen, Row& criteria)
{
    // A typed code wins over a typed name and is returned without its row, so the caller has to
    // look the bank up.
    if (const QString code = criteria[tbank::bankno].trimmed(); !code.isEmpty())
        return Choice{code};
    const QString name = criteria[SoughtName].trimmed();
    if (name.isEmpty())
        return std::nullopt;
    const Rows banks =
        screen.db().rows(from(tbank::table).where(contains(tbank::bankname, name)).orderBy({tbank::bankname}));
    if (banks.size() == 1)
        return Choice{banks.front()[tbank::bankno], banks.front()};
    // No match gives the same empty answer as a cancelled list; nothing is reported here.
    if (banks.empty())
        return std::nullopt;
    std::optional<Choice> picked = screen.ask("looktbank", {.rows = banks});
    // A list closed on a blank key counts as nothing picked.
    return picked && !isBlank(picked->key) ? picked : std::nullopt;
}

} // namespace

void registerBankPickers(Registry& registry)
{
    // clang-format off
    registry.add("seektbank", Seek{
        .title = "全省銀行資料查詢視窗",
        .view = &views::tbank_sv,
        .columns = {{"銀行編號", tbank::bankno}, getkey("銀行名稱", tbank::bankname).width(30), {"電話", tbank::tel},
                    {"傳真", tbank::fax}}});

    registry.add("tbanksfmt", Prompt{
        .title = "全省銀行資料查詢視窗",
        .body = Form{
            fgetkey("銀行編號", tbank::bankno).lookup(tbank::bankno).search("seektbank").width(10), br,
            getkey("銀行名稱", SoughtName)},
        .answer = findBank});

    registry.add("looktbank", Pick{
        .title = "全省銀行資料瀏覽視窗",
        .columns = {{"銀行編號", tbank::bankno}, getkey("銀  行  名  稱", tbank::bankname).width(30),
                    {"電      話", tbank::tel}, {"傳      真", tbank::fax},
                    getkey("銀  行  地  址", tbank::addresss).width(40)},
        .rows = from(tbank::table).orderBy({tbank::bankno})});
    // clang-format on
}

} // namespace kevra

/*
 * Fills a pick list with phrases filed under either of two given titles or the common one. The
 * rows are read, sorted by their text and only then handed to the list.
 */
#include "framework/pickers/phrase_list.h"

#include "schema/tables.h"

namespace kevra {

PhraseList::PhraseList(const Opening& opening)
    : ListWindow(opening, "片語選擇視窗",
                 {getkey("片語內容", phrase::phrasename).width(50), {"片語分類", phrase::phmstno}}, {})
{
    const auto filedUnder = [](const QString& title) { return beginsWith(phrase::phmstno, title); };
    const Expr wanted = filedUnder(argument(0).text()) || filedUnder(argument(1).text()) || filedUnder("COMMDATA");
    Rows phrases;
    try {
        // Every title begins with a blank one.
        phrases = db().rows(from(phrase::table).where(argument(0).isEmpty() ? Expr() : wanted));
    } catch (const StoreError& error) {
        // Thrown out of the constructor, so no window comes into being without its phrases; the
        // store's own message is kept below the general one.
        throw Refusal(localized("無法連接資料通道,請重新執行", "The connection can not be established, please re-enter")
                          + "\n\n" + error.message(),
                      Refusal::Tone::Stop);
    }
    sortBy(phrases, {phrase::phrasename});
    m_list->setRows(std::move(phrases));
}

} // namespace kevra

/*
 * Searches for a customer by a single clue and adds a new one from the same set of clues.
 */
#include "frontdesk/rules/cashier_customers.h"

#include "shell/numbering.h"

namespace kevra {

std::optional<Row> findCustomer(Database& database, const CustomerClues& clues, Matching matching)
{
    enum class By { Code, Phone, Other };
    // The order here is the order of priority. The loop returns at the first clue that is not
    // blank, even when nobody matches it, so a mistyped code is not made up for by a correct
    // telephone.
    const std::tuple<QString, Field<QString>, By> searched[] = {{clues.code, ctm::ctmno, By::Code},
                                                                {clues.phone, ctm::tel1, By::Phone},
                                                                {clues.mobile, ctm::mobtel, By::Other},
                                                                {clues.contact, ctm::attention, By::Other},
                                                                {clues.name, ctm::ctmname, By::Other}};
    for (const auto& [clue, field, by] : searched) {
        const QString typed = clue.trimmed();
        if (typed.isEmpty())
            continue;
        const Query customers = from(ctm::table).orderBy({field});
        // A code is compared as a whole under either kind of matching.
        if (by == By::Code)
            return database.first(customers.where(ctm::ctmno == typed));
        if (matching == Matching::Whole) {
            const Expr whole = by == By::Phone ? (ctm::tel1 == typed || ctm::tel2 == typed) : field == typed;
            return database.first(customers.where(whole));
        }
        // A stored number that the typed one begins with matches too.
        std::vector<Value> shorter;
        // A typed "0912" gives "0", "09", "091" and "0912", so a stored "09" is found as well as a
        // stored "09123".
        for (qsizetype length = 1; length <= typed.size(); ++length)
            shorter.emplace_back(typed.left(length));
        // For a telephone this looks at tel1 only; tel2 counts just in the whole match above.
        return database.first(customers.where(field != "" && (beginsWith(field, typed) || isOneOf(field, shorter))));
    }
    return {};
}

Row quickAddCustomer(Database& database, const CustomerClues& clues, QDate today)
{
    // The check for an existing customer, the claim and the stored row all use the trimmed code,
    // so "A1" and "A1 " cannot become two customers.
    const QString code = clues.code.trimmed();
    if (code.isEmpty())
        throw Refusal("客戶代號不可為空白");
    return database.transaction([&] {
        if (database.exists(ctm::ctmno, code))
            throw Refusal("此客戶編號已存在,請檢查後再新增");
        claimKey(database, ctm::ctmno, code);
        return database.save(Row(ctm::table, {{ctm::ctmno, code},
                                              {ctm::ctmname, clues.name.trimmed()},
                                              {ctm::addressc, clues.address.trimmed()},
                                              {ctm::tel1, clues.phone.trimmed()},
                                              {ctm::attention, clues.contact.trimmed()},
                                              {ctm::mobtel, clues.mobile.trimmed()},
                                              {ctm::datadate, today}}));
    });
}

} // namespace kevra

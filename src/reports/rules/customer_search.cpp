/*
 * Finds customers by text, code, contract or item. The first three end in customersWhere, so they
 * share one set of columns and one order; the search by item starts from the contract lines
 * instead and looks the same columns up.
 */
#include "reports/rules/customer_search.h"

#include "schema/tables.h"

namespace kevra {

namespace {

constexpr Column ListedFields[] = {ctm::ctmname,  ctm::tel1,      ctm::idno,     ctm::addressc,
                                   ctm::addresss, ctm::addresss2, ctm::addresss3};

Rows customersWhere(Database& database, const Expr& condition)
{
    return database.rows(from(ctm::table)
                             .select({ctm::ctmno})
                             .select({std::begin(ListedFields), std::end(ListedFields)})
                             .where(condition)
                             .orderBy({ctm::ctmno}));
}

} // namespace

Rows customersContaining(Database& database, const std::vector<Column>& fields, const QString& text)
{
    // Starts empty and grows by one alternative for each field. An empty field list therefore
    // leaves no condition at all.
    Expr anywhere;
    for (const Column& field : fields)
        anywhere = anywhere || contains(field, text.trimmed());
    return customersWhere(database, anywhere);
}

Rows customersCoded(Database& database, const QString& code)
{
    return customersWhere(database, ctm::ctmno == code);
}

Rows customersOfContract(Database& database, const QString& number)
{
    const std::optional<Row> contract = database.find(rent::tradeno, number);
    // An unknown contract number gives no rows, not an error.
    return contract ? customersCoded(database, (*contract)[rent::ctmno]) : Rows();
}

Rows customersOfItem(Database& database, const QString& item)
{
    // Reading `rentitem` rather than `ctm` keeps customers whose record is gone, and the grouping
    // lists each once however many lines they have.
    Query customers = from(rentitem::table).select({rentitem::ctmno}).where(rentitem::goodno == item);
    for (const Column& field : ListedFields)
        customers = customers.select({lookup(field, ctm::ctmno, rentitem::ctmno)});
    return database.rows(customers.groupBy({rentitem::ctmno}));
}

} // namespace kevra

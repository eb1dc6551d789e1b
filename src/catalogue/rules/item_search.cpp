/*
 * Turns the criteria rows of the search windows into conditions and queries on items. Blank
 * criteria yield empty expressions that drop out when joined with `&&`, and `isNothing` tells
 * whether anything was asked at all. `describedBy` serves both the multi-field search and the
 * batch pick, which differ in how they treat classes and suppliers. Only `quickSearch` reads the
 * database itself; the others return a query or an expression for the caller to use.
 */
#include "catalogue/rules/item_search.h"

#include "base/text.h"

namespace kevra {

namespace {

Query itemsByCode(const Expr& condition)
{
    return from(goods::table).where(condition).orderBy({goods::goodno});
}

/// An item has so many fields that a list of thousands reads only those that it needs.
Query listedItems(const Expr& supplier = goods::supno)
{
    return from(goods::table)
        .select(
            {goods::goodno, goods::goodname, goods::spec, supplier, goods::sgoodno, goods::gbarcode, goods::quantity});
}

/// The item's fields for the user-defined criteria.
std::vector<Column> userFieldsOf(const Row& criteria)
{
    // User-defined criteria are recognised by their name alone, and `namesake` swaps each for the
    // item's column of that name. The criteria row thus decides which of these fields take part.
    std::vector<Column> fields;
    for (const Column& criterion : criteria.columns()) {
        if (criterion.name.starts_with("udcname"))
            fields.push_back(goods::table.namesake(criterion));
    }
    return fields;
}

/// The criteria that the multi-field search and the batch pick have in common.
Expr describedBy(const Row& criteria)
{
    Expr condition = equalsUnlessBlank(goods::sgoodno, criteria[goods::sgoodno])
                     && equalsUnlessBlank(goods::gbarcode, criteria[goods::gbarcode])
                     && contains(goods::goodname, criteria[goods::goodname].trimmed())
                     && contains(goods::spec, criteria[goods::spec].trimmed());
    for (const Column& field : userFieldsOf(criteria))
        condition = condition && beginsWith(field, criteria.value(field).text());
    return condition;
}

Expr hasSupplierRecord(const Expr& condition)
{
    // Without this an empty condition would still demand that some supplier record exists, and
    // items without one would vanish from the results.
    if (condition.isNothing())
        return {};
    return from(sqitem::table).where(sqitem::goodno == goods::goodno && condition).exists();
}

// The customer's code is looked for in the record with the lowest row id for that item and
// customer. Supplier's code and supplier are tested separately: an item also passes when one of
// its records has the code and another the supplier.
Expr knownToPartners(const Row& criteria)
{
    const Query customersCode = from(cgitem::table)
                                    .select({cgitem::ctmgno})
                                    .where(cgitem::goodno == goods::goodno && cgitem::ctmno == criteria[ctm::ctmno])
                                    .orderBy({rowId(cgitem::table)})
                                    .limit(1);
    return contains(customersCode.scalar(), criteria[itemCriteria::customersCode].trimmed())
           && hasSupplierRecord(beginsWith(sqitem::sgoodno, criteria[itemCriteria::suppliersCode].trimmed()))
           && hasSupplierRecord(equalsUnlessBlank(sqitem::supno, criteria[goods::supno]));
}

} // namespace

Expr inCodeRange(const Row& criteria)
{
    return between(goods::goodno, criteria[itemCriteria::firstCode], criteria[itemCriteria::lastCode]);
}

Query itemsContaining(const Row& criteria)
{
    Expr condition;
    // The criterion goes into the pattern as typed: "A%B" becomes "%A%B%" and finds texts with an
    // A somewhere before a B.
    for (const auto& field : {goods::goodname, goods::spec, goods::sgoodno, goods::gbarcode}) {
        if (!isBlank(criteria[field]))
            condition = condition && matchesPattern(field, '%' + criteria[field].trimmed() + '%');
    }
    return itemsByCode(condition);
}

Rows quickSearch(Database& database, const Row& criteria)
{
    // The maker's number takes precedence over the barcode, and either over the name. A number
    // that finds nothing gives an empty result; the search does not go on to the next criterion.
    for (const auto& field : {goods::sgoodno, goods::gbarcode}) {
        if (!isBlank(criteria[field]))
            return database.rows(listedItems().where(field == field.kept(criteria[field])).limit(1));
    }
    const QString name = criteria[goods::goodname].trimmed();
    if (name.isEmpty())
        return {};
    Rows found = database.rows(listedItems().where(contains(goods::goodname, name)));
    // Sorted here after reading, not by the query.
    sortBy(found, {goods::goodname});
    return found;
}

Query multiFieldSearch(const Row& criteria)
{
    const Expr ofItem = describedBy(criteria) && equalsUnlessBlank(goods::kindno, criteria[goods::kindno]);
    // Kept apart from the item's own conditions because it also decides the supplier column. If
    // only a customer's or supplier's code was given, that column shows the blank `supno` of the
    // criteria.
    const Expr ofPartners = knownToPartners(criteria);
    if (ofItem.isNothing() && ofPartners.isNothing())
        throw Refusal("未輸入任何條件");

    // A search by partners shows the supplier that was asked for, not the item's main one.
    const Expr supplier = ofPartners.isNothing() ? Expr(goods::supno) : Expr(criteria[goods::supno]).as(goods::supno);
    return listedItems(supplier).where(ofItem && ofPartners).orderBy({goods::goodno});
}

Query batchPickSearch(const Row& criteria)
{
    using namespace batchPick;
    // The last class switches the range on: when it is blank, the first class is ignored too.
    const QString lastClass = criteria[itemCriteria::lastClass];
    const Expr ofClasses =
        isBlank(lastClass) ? Expr() : between(goods::kindno, criteria[itemCriteria::firstClass], lastClass);
    // These fields are both filtered on and added to the result, even where their criterion is
    // blank, so the columns of the result vary with the criteria row.
    const std::vector<Column> userFields = userFieldsOf(criteria);
    // Here the supplier is compared with the item's own `supno`, whereas `multiFieldSearch` looks
    // through the supplier records.
    return itemsByCode(inCodeRange(criteria) && ofClasses && describedBy(criteria)
                       && equalsUnlessBlank(goods::supno, criteria[goods::supno]))
        .select(
            {goods::goodno, goods::goodname, goods::spec, goods::unit, goods::quantity, goods::listprice, goods::cost})
        .select({userFields.begin(), userFields.end()})
        .select({Expr(0).as(chktype), Expr(0).as(tradeqty), Expr(goods::listprice).as(saleprice),
                 Expr(goods::listprice).as(saleprice2)});
}

} // namespace kevra

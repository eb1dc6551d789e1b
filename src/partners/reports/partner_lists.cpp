/*
 * Builds the lists of customers, suppliers and lessors from the criteria that the user entered.
 * The three main lists read their table in code order and take the layout chosen by number, while
 * the suspended customers have one fixed layout. wantedCustomers() is the condition that both
 * customer reports share. Only customerList() reworks its rows after reading, for the tax number,
 * the printed address and the order.
 */
#include "partners/reports/partner_lists.h"

#include "base/text.h"
#include "partners/rules/user_fields.h"
#include "shell/context.h"

namespace kevra {

namespace {

/// Behind an apostrophe, so that a spreadsheet keeps its leading zeros.
constexpr auto QuotedTaxId = textField("idno1", 11);

// A criterion that is absent reads as an empty text, just like one of blanks, so callers may leave
// out those they do not offer.
QString typed(const Row& criteria, const Field<QString>& criterion)
{
    return criteria.has(criterion) ? criteria[criterion].trimmed() : QString();
}

QString chosenLayout(const Layouts& layouts, const Row& criteria)
{
    // Options count from 1: for customers, 2 gives "rpctm1". A number outside the list makes at()
    // throw.
    return layouts.at(criteria[partner_list::layout] - 1).second;
}

Expr atAddress(const Row& criteria, const Column& address)
{
    return contains(address, typed(criteria, partner_list::address));
}

// The codes are trimmed, so "A1, B2" asks for area A1 or B2.
Expr inAreas(const QString& list)
{
    std::vector<Value> codes;
    for (const QString& code : list.split(u','))
        codes.emplace_back(code.trimmed());
    // Splitting an empty list still gives one empty code, hence the test for it. A stray comma, as
    // in "A1,", gives one too, and the second condition keeps customers without an area from
    // matching it.
    return list.isEmpty() ? Expr() : isOneOf(ctm::crareano, codes) && ctm::crareano != "";
}

/// The address that the rows are ordered by is the one that the layouts print.
void putInOrder(Rows& customers, CustomerOrder order)
{
    for (Row& customer : customers) {
        if (order == CustomerOrder::InvoiceAddress)
            customer.set(ctm::addressc, customer[ctm::addressr]);
        else if (order == CustomerOrder::DeliveryAddress)
            customer.set(ctm::addressc, customer[ctm::addresss]);
    }
    // Area puts the staff number first, so the same area can appear again under another member of
    // staff. Code needs no sort, because the query has already ordered the rows by it.
    if (order == CustomerOrder::Area)
        sortBy(customers, {ctm::salesno, ctm::crareano, ctm::addressc});
    else if (order != CustomerOrder::Code)
        sortBy(customers, {ctm::addressc});
}

} // namespace

// The position is the option's number, so CustomersByAreaLayout, 3, has to remain the place of
// "rpctm2".
Layouts customerLayouts()
{
    return {{"一般", "rpctm"}, {"地址", "rpctm1"}, {"區域別", "rpctm2"}};
}

Layouts supplierLayouts()
{
    return {{"一般", "rpsup"}, {"地址", "rpsup1"}, {"Email", "rpsup2"}};
}

Layouts lessorLayouts()
{
    return {{"一般", "rprenter"}, {"地址", "rprenter1"}};
}

// The conditions are joined by "and". With the areas "N,S" and the other optional criteria blank,
// the result is the customers in the code range whose area is N or S.
Expr wantedCustomers(const Row& criteria)
{
    return between(ctm::ctmno, criteria[partner_list::from], criteria[partner_list::to])
           && atAddress(criteria, ctm::addressc)
           && equalsUnlessBlank(ctm::ctmkname, typed(criteria, partner_list::kind))
           && equalsUnlessBlank(ctm::salesno, typed(criteria, partner_list::staff))
           && equalsUnlessBlank(ctm::crareano, typed(criteria, partner_list::area))
           && equalsUnlessBlank(ctm::crgradeno, typed(criteria, partner_list::grade))
           && inAreas(typed(criteria, partner_list::areas))
           && customerUserFieldsMatch(criteria, UserFieldMatch::Equals);
}

Report customerList(Context& context, const Row& criteria)
{
    Rows customers =
        context.db().rows(from(ctm::table)
                              .selectAll(ctm::table)
                              .select({lookup(sales::salesname, sales::salesno, ctm::salesno).as(sales::salesname),
                                       Expr(ctm::idno).as(QuotedTaxId)})
                              .where(wantedCustomers(criteria))
                              .orderBy({ctm::ctmno}));
    for (Row& customer : customers)
        customer.set(QuotedTaxId, u'\'' + withoutBlanks(customer[ctm::idno]));
    // Has to follow the query, since it may overwrite addressc. The address criterion is therefore
    // matched against the stored addressc, even when the list prints the invoice or delivery
    // address.
    putInOrder(customers, CustomerOrder(criteria[partner_list::order]));

    const QString kind = typed(criteria, partner_list::kind);
    // A blank kind is printed as "全部", so that the heading says that all kinds are included.
    return {chosenLayout(customerLayouts(), criteria), std::move(customers),
            Row{{partner_list::kind, kind.isEmpty() ? QString("全部") : kind}}};
}

Report suspendedCustomers(Context& context, const Row& criteria)
{
    // Uses the same criteria as customerList() but asks for no order, so callers can't rely on
    // one.
    return {"rpctmstop", context.db().rows(from(ctm::table).where(wantedCustomers(criteria) && ctm::stopmk == 1))};
}

Report supplierList(Context& context, const Row& criteria)
{
    // Unlike the customers' list, the suppliers' compares codes as a report query does.
    const Expr wanted = inCodeRangeUpToPrefix(sup::supno, criteria[partner_list::from], criteria[partner_list::to])
                        && atAddress(criteria, sup::addressc);
    return {chosenLayout(supplierLayouts(), criteria),
            context.db().rows(from(sup::table).where(wanted).orderBy({sup::supno}))};
}

Report lessorList(Context& context, const Row& criteria)
{
    // The codes pass through typed() here, so surrounding blanks are dropped and an absent code
    // reads as empty; supplierList() takes them as they stand.
    const Expr wanted =
        inCodeRangeUpToPrefix(renter::renno, typed(criteria, partner_list::from), typed(criteria, partner_list::to))
        && atAddress(criteria, renter::addressc);
    return {chosenLayout(lessorLayouts(), criteria),
            context.db().rows(from(renter::table).where(wanted).orderBy({renter::renno}))};
}

} // namespace kevra

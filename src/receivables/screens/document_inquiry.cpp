/*
 * Builds the date range and the query that the inquiries share. The query suits different document
 * tables because it looks up their date and customer columns by way of fieldOf().
 */
#include "receivables/screens/document_inquiry.h"

#include "receivables/rules/named_rows.h"

namespace kevra::document_inquiry {

Item dateRange(const QString& caption, const Condition& enabled)
{
    return range(getkey(caption + " 從:", FirstDate).today().enabledWhen(enabled),
                 getkey("至:", LastDate).today().enabledWhen(enabled));
}

Query documentsMatching(const Table& documents, const Row& criteria, CustomerMatch match)
{
    const Column& date = fieldOf(documents, guart::datadate);
    const Column& customer = fieldOf(documents, ctm::ctmno);
    const QString sought = criteria[SoughtCustomer];
    // The conditions add up: a document has to lie within the dates and also match the customer. A
    // blank customer does not narrow a whole-code search.
    return withCustomerName(documents)
        .where(between(date, criteria[FirstDate], criteria[LastDate]))
        .where(match == CustomerMatch::Whole ? equalsUnlessBlank(customer, sought) : beginsWith(customer, sought))
        .orderBy({date});
}

} // namespace kevra::document_inquiry

#include "receivables/screens/document_inquiry.h"

#include "receivables/rules/named_rows.h"

namespace kevra::document_inquiry {

Item dateRange(const QString& caption, const Condition& enabled)
{
    return range(getkey(caption + " 從:", FirstDate).today().enabledWhen(enabled),
                 getkey("至:", LastDate).today().enabledWhen(enabled));
}

Query documentsMatching(const Table& documents, const Row& criteria)
{
    const Column& date = *documents.column(guart::datadate.name);
    return withCustomerName(documents)
        .where(between(date, criteria[FirstDate], criteria[LastDate]))
        .where(beginsWith(*documents.column(ctm::ctmno.name), criteria[SoughtCustomer]))
        .orderBy({date});
}

} // namespace kevra::document_inquiry

#include "stock/rules/posting.h"

#include "base/text.h"
#include "schema/tables.h"
#include "shell/numbering.h"

namespace kevra {

namespace {

/// The order in which a transaction locks headers: a payment before the goods received and sent back that it
/// settles, a return of rented goods before its issues, and those, receipts and deposits before their contracts.
/// A stocktaking sheet stands alone. The stock comes after all of them.
const std::vector<const Table*>& lockOrder()
{
    static const std::vector<const Table*> order{&cashout::table, &inp::table,      &inpback::table, &rtoutpb::table,
                                                 &rtoutp::table,  &recashin::table, &bguart::table,  &guart::table,
                                                 &rent::table,    &sgoods::table};
    return order;
}

const int StockPlace = -2;

/// As a condition's parameter holds it, so that a number matches here as it does in SQL.
QString asNumber(const QString& number)
{
    return textField("value").kept(number).text();
}

int placeOf(const Table& table)
{
    const std::vector<const Table*>& order = lockOrder();
    const auto found = std::ranges::find(order, &table);
    if (found == order.end())
        throw Error(QString("%1 不在鎖定順序中").arg(table.label()));
    return int(found - order.begin());
}

} // namespace

void Posting::enter(const Table& table, const std::set<QString>& documents)
{
    const bool held = !documents.empty() && std::ranges::all_of(documents, [&](const QString& document) {
        return m_held.contains({&table, asNumber(document)});
    });
    if (held)
        return;
    const int place = placeOf(table);
    const bool pastStock = m_isFinished || m_reached == StockPlace;
    if (pastStock || place < m_reached) {
        throw Error(QString("鎖定順序錯誤: %1 在 %2 之後")
                        .arg(table.label(), pastStock ? QString("goods") : lockOrder()[m_reached]->label()));
    }
    m_reached = place;
    for (const QString& document : documents)
        m_held.emplace(&table, asNumber(document));
}

std::optional<Row> Posting::lock(const Field<QString>& number, const QString& document)
{
    enter(*number.table, {document});
    return db().first(from(*number.table).where(number == document).locked());
}

void Posting::lock(const Field<QString>& number, const std::set<QString>& documents)
{
    if (documents.empty())
        return;
    enter(*number.table, documents);
    db().rows(from(*number.table)
                  .select({number})
                  .where(isOneOf(number, {documents.begin(), documents.end()}))
                  .orderBy({number})
                  .locked());
}

std::optional<Row> Posting::lockStored(const Row& document)
{
    if (document.isNew())
        return std::nullopt;
    const Table& table = *document.table();
    enter(table, {});
    return db().first(from(table).where(rowId(table) == document.id()).locked());
}

Row Posting::lockForSave(const Field<QString>& number, const Row& entry)
{
    if (entry.isNew()) {
        claimKey(db(), number, entry[number]);
        // Nobody else can hold a number that was free until now.
        m_held.emplace(number.table, asNumber(entry[number]));
        Row document = entry;
        settleCurrency(document);
        return document;
    }
    std::optional<Row> stored = lockStored(entry);
    if (!stored)
        throw Refusal("此筆資料已被其他使用者刪除,無法存檔", Refusal::Tone::Stop);
    m_held.emplace(number.table, asNumber((*stored)[number]));
    for (const Column* field : number.table->columns) {
        if (entry.has(*field) && entry.isChanged(*field) && !field->is(number))
            stored->setValue(*field, entry.value(*field));
    }
    settleCurrency(*stored);
    return *stored;
}

void Posting::settleCurrency(Row& document) const
{
    const Table& table = *document.table();
    const Column* currency = table.column("curtype");
    if (!currency || !document.has(*currency) || !isBlank(document.value(*currency).text()))
        return;
    document.setValue(*currency, settings().localCurrency());
    // A rate that the clerk typed stands: the costs of a purchase are worked out at it.
    if (const Column* rate = table.column("exrate"); rate && document.has(*rate) && document.value(*rate).isEmpty())
        document.setValue(*rate, Decimal(1));
}

std::map<QString, Row> Posting::lockItems()
{
    m_reached = StockPlace;
    return m_stock.lockItems(db());
}

void Posting::finish()
{
    m_isFinished = true;
    m_stock.post(db());
}

} // namespace kevra

/*
 * Puts an unfinished sale aside in the tables trent and trentitem and brings it back later.
 * Holding copies the header fields and the lines under a temporary key; recalling deletes those
 * rows in the transaction that reads them, then rebuilds the sale with new dates and line keys.
 * HeldFields is used in both directions, so it alone decides which copied header fields survive.
 */
#include "frontdesk/rules/cashier_held_sales.h"

#include <QRandomGenerator>

namespace kevra {

namespace {

/// What a held sale keeps of its header; the remark, payments and call number are not held.
const std::vector<Column> HeldFields = {trent::stno,   trent::taxmark, trent::tax,     trent::amount,   trent::tamount,
                                        trent::ctmno,  trent::idno,    trent::salesno, trent::addresss, trent::schno,
                                        trent::imaxno, trent::brdate,  trent::erdate,  trent::curtype,  trent::exrate};

/// An underscore and nine letters or digits, as the temporary names are made.
QString freshKey(Database& database)
{
    static constexpr char Digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    for (;;) {
        QString key = "_";
        for (int index = 0; index < 9; ++index)
            key += QChar(Digits[QRandomGenerator::global()->bounded(36)]);
        if (!database.exists(trent::tradeno, key))
            return key;
    }
}

} // namespace

QString holdSale(Database& database, Sale& sale)
{
    QString key;
    holdSaleUnder(database, sale, key);
    return key;
}

void holdSaleUnder(Database& database, Sale& sale, QString& key)
{
    // Lines without an item are removed from the caller's sale itself, even when the hold is then
    // refused.
    sale.lines.removeIf([](const Row& line) { return line[rentitem::goodno].isEmpty(); });
    if (sale.lines.empty())
        throw Refusal("無實際貨品明細,不可保留本筆交易", Refusal::Tone::Stop);
    // A key passed in is kept. A new one is set before anything is saved, so the caller has it
    // even if the transaction fails.
    if (key.isEmpty())
        key = freshKey(database);
    Row header(trent::table);
    // The values set after the copy win: taxmark comes along with the header but is replaced by
    // the sale's kind.
    header.copy(sale.header, HeldFields)
        .set(trent::tradeno, key)
        .set(trent::datadate, sale.header[rent::datadate])
        .set(trent::tradetime, sale.header[rent::tradetime])
        .set(trent::taxmark, int(sale.kind));
    const std::vector<Column> lineFields = Row(trentitem::table).columns();
    Rows lines;
    int number = 0;
    for (const Row& line : sale.lines) {
        Row held(trentitem::table);
        // Numbered anew from 1, since recallSale() restores the lines in this order.
        held.copy(line, lineFields).set(trentitem::tradeno, key).set(trentitem::line_no, ++number);
        lines.push_back(held);
    }
    // Header and lines are stored together, so no till can recall half a sale.
    database.transaction([&] {
        database.save(header);
        database.insert(lines);
    });
}

Rows heldSales(Database& database)
{
    // Within a day the order is that of the key, which is random when freshKey() made it, not that
    // of the time.
    return database.rows(from(trent::table).orderByDescending({trent::datadate}).orderBy({trent::tradeno}));
}

bool recallSale(Context& context, const QString& key, Sale& sale)
{
    Database& database = context.db();
    std::optional<Row> held;
    Rows heldLines;
    database.transaction([&] {
        held = database.first(from(trent::table).where(trent::tradeno == key).locked());
        heldLines = held ? database.rows(from(trentitem::table)
                                             .where(trentitem::tradeno == key)
                                             .orderBy({trentitem::line_no, rowId(trentitem::table)}))
                         : Rows();
        // Only the till whose delete took the row gets the sale.
        if (held && (!database.remove(*held) || database.remove(trentitem::table, trentitem::tradeno == key) < 0))
            held.reset();
    });
    // The sale is not touched before this point, so a false result leaves the caller's sale as it
    // was.
    if (!held)
        return false;

    const QDateTime now = context.clock();
    // The sale takes the date and time of the recall, not those of the hold.
    sale.header.copy(*held, HeldFields).set(rent::datadate, now.date()).set(rent::tradetime, now.toString("HH:mm"));
    sale.kind = TaxKind((*held)[trent::taxmark]);
    // Any mark other than these two becomes zero-rated, and the header is then set to match the
    // kind.
    if (sale.kind != TaxKind::Triplicate && sale.kind != TaxKind::Duplicate)
        sale.kind = TaxKind::ZeroRated;
    sale.header.set(rent::taxmark, int(sale.kind)).set(rent::taxamount, sale.header[rent::amount]);

    // New line keys continue from the held counter: with 5 and three lines they are 6, 7 and 8,
    // and the header's counter becomes 8, so lines added later do not reuse a key.
    const int counter = (*held)[trent::imaxno];
    const std::vector<Column> lineFields = Row(rentitem::table).columns();
    sale.lines.rows.clear();
    int index = 0;
    for (const Row& line : heldLines) {
        ++index;
        sale.lines.append()
            .copy(line, lineFields)
            .set(rentitem::tradeno, "")
            .set(rentitem::line_no, index)
            .set(rentitem::pkno, counter + index);
    }
    sale.header.set(rent::imaxno, counter + index);
    sale.shownQuantity = total(sale.lines.rows, rentitem::rentqty).rounded(context.settings.decimals().quantity);
    return true;
}

} // namespace kevra

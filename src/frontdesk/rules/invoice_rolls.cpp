#include "frontdesk/rules/invoice_rolls.h"

#include "base/error.h"
#include "base/text.h"
#include "platform/whole_file.h"
#include "rental/rules/contract_totals.h"
#include "schema/tables.h"
#include "shell/context.h"
#include "shell/numbering.h"

#include <QFile>

namespace kevra {

namespace {

constexpr int NumberWidth = 8;

qint64 wholeNumber(const QString& digits)
{
    return digits.trimmed().toLongLong();
}

QString eightDigits(qint64 number)
{
    return QString::number(number).rightJustified(NumberWidth, u'0');
}

struct KindFields {
    const Field<QString>& track;
    const Field<QString>& counter;
    const Field<QString>& last;
};

KindFields fieldsOf(InvoiceKind kind)
{
    if (kind == InvoiceKind::Triplicate)
        return {recpseq::rphead3, recpseq::nowcount3, recpseq::final3};
    return {recpseq::rphead2, recpseq::nowcount2, recpseq::final2};
}

/// The last number given of the kind. When both kinds walk one track and range, a number given to either is given,
/// so that a triplicate and a duplicate sale never get the same invoice.
qint64 lastGiven(const Row& roll, InvoiceKind kind)
{
    const qint64 own = wholeNumber(roll[fieldsOf(kind).counter]);
    const bool shared = roll[recpseq::rfixmark] != 1 && roll[recpseq::rphead3] == roll[recpseq::rphead2]
                        && roll[recpseq::init3] == roll[recpseq::init2]
                        && roll[recpseq::final3] == roll[recpseq::final2];
    return shared ? std::max(wholeNumber(roll[recpseq::nowcount3]), wholeNumber(roll[recpseq::nowcount2])) : own;
}

/// Whether a held number that the counter does not stand at is in the roll's hands still: the counter was set back
/// below it, or the till's take of it may never have reached the roll. Else it is given and can only be void.
bool stillTheRolls(const HeldInvoiceNumber& held, const QString& track, qint64 counter)
{
    return !held.given || counter < wholeNumber(held.number.mid(track.size()));
}

/// A line a number: "AB00000001 blank" as it is taken, before its take commits; "AB00000001" once its sheet goes out.
/// A note of a till before the blank mark holds only the second kind, each written as its take had committed.
constexpr char NoteFile[] = "invoices.note";
constexpr QStringView BlankMark = u" blank";

void appendToNote(Context& context, const QString& line)
{
    QFile note(context.home.path(NoteFile));
    // The number is void in the books from its take: a note that cannot be written only leaves it untold.
    if (note.open(QIODevice::Append | QIODevice::Text))
        note.write((line + '\n').toUtf8());
}

QStringList noteLines(const Context& context)
{
    QFile note(context.home.path(NoteFile));
    if (!note.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(note.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

QString blankLine(const QString& number)
{
    return number + BlankMark.toString();
}

QString numberOfLine(const QString& line)
{
    return line.endsWith(BlankMark) ? line.chopped(BlankMark.size()) : line;
}

QStringList numbersOfLines(const QStringList& lines)
{
    QStringList numbers;
    for (const QString& line : lines)
        if (const QString number = numberOfLine(line); !numbers.contains(number))
            numbers << number;
    return numbers;
}

/// Moves the roll's counter on, under the caller's lock: the next number, or nothing when the range is used up. The
/// number that ends the range closes the roll.
std::optional<QString> giveNext(Database& database, Row& roll, InvoiceKind kind)
{
    const KindFields fields = fieldsOf(kind);
    const qint64 given = lastGiven(roll, kind);
    if (given >= wholeNumber(roll[fields.last]))
        return std::nullopt;
    const QString next = eightDigits(given + 1);
    roll.set(fields.counter, next);
    if (next == roll[fields.last])
        roll.set(recpseq::clsmark, 1);
    database.save(roll);
    return roll[fields.track] + next;
}

} // namespace

QString rocMonth(QDate date)
{
    return QString::number(date.year() - 1911) + QString::number(date.month()).rightJustified(2, u'0');
}

InvoicePeriod invoicePeriod(QDate date)
{
    const QDate first(date.year(), date.month() % 2 == 1 ? date.month() : date.month() - 1, 1);
    const QDate second = first.addMonths(1);
    return {rocMonth(first), rocMonth(second), first, second.addDays(second.daysInMonth() - 1)};
}

std::optional<Row> invoiceRoll(Database& database, const QString& rollKey)
{
    const QString key = rollKey.trimmed();
    if (key.isEmpty())
        return std::nullopt;
    // A blank key letter leaves a leading blank in the key, which the trimmed setting lacks.
    for (Row& roll :
         database.rows(from(recpseq::table).where(recpseq::tradeno == key || recpseq::tradeno == " " + key))) {
        if (roll[recpseq::tradeno].trimmed() == key)
            return std::move(roll);
    }
    return std::nullopt;
}

InvoiceKind invoiceKindOf(const Row& roll, int taxmark)
{
    return taxmark == 1 || roll[recpseq::rfixmark] == 1 ? InvoiceKind::Triplicate : InvoiceKind::Duplicate;
}

QString previewInvoiceNumber(Database& database, const QString& rollKey, int taxmark)
{
    const std::optional<Row> roll = invoiceRoll(database, rollKey);
    return roll ? previewInvoiceNumber(*roll, taxmark) : QString();
}

QString previewInvoiceNumber(const Row& roll, int taxmark)
{
    const InvoiceKind kind = invoiceKindOf(roll, taxmark);
    return roll[fieldsOf(kind).track] + eightDigits(lastGiven(roll, kind) + 1);
}

std::optional<QString> takeInvoiceNumber(Database& database, const QString& rollKey, InvoiceKind kind)
{
    return database.transaction([&]() -> std::optional<QString> {
        database.lock(recpseq::table);
        std::optional<Row> roll = invoiceRoll(database, rollKey.trimmed());
        return roll ? giveNext(database, *roll, kind) : std::nullopt;
    });
}

Row givenVoid(Context& context, const QString& number)
{
    return Row(rent::table, {{rent::tradeno, number},
                             {rent::datadate, context.today()},
                             {rent::tkindno, QString(FrontDeskKind)},
                             {rent::curtype, context.settings.localCurrency()},
                             {rent::exrate, Decimal(1)},
                             {rent::recpno, number},
                             {rent::rem, "/" + number},
                             {rent::outmark, Decimal(1)}});
}

bool isGivenVoid(const Row& contract)
{
    return contract[rent::outmark] == 1 && !contract[rent::recpno].isEmpty()
           && contract[rent::tradeno] == contract[rent::recpno];
}

void clearGivenVoids(Database& database, const QStringList& numbers)
{
    for (const QString& number : numbers)
        database.remove(rent::table, rent::tradeno == number && rent::recpno == number && rent::outmark == 1);
}

QStringList invoiceNumbersOf(const Row& contract)
{
    const QStringList listed = contract[rent::rem].split(u'/', Qt::SkipEmptyParts);
    if (!listed.isEmpty())
        return listed;
    return contract[rent::recpno].isEmpty() ? QStringList() : QStringList{contract[rent::recpno]};
}

QStringList notedNumbers(const Context& context)
{
    return numbersOfLines(noteLines(context));
}

void noteSheetOut(Context& context, const QString& number)
{
    appendToNote(context, number);
}

void forgetNotedNumbers(Context& context, const QStringList& numbers)
{
    const QStringList noted = noteLines(context);
    QStringList kept;
    for (const QString& line : noted)
        if (!numbers.contains(numberOfLine(line)))
            kept << line;
    if (kept.size() == noted.size())
        return;
    // What cannot be written stays noted, and is only told again.
    try {
        writeWholeFile(context.home.path(NoteFile), kept.isEmpty() ? QByteArray() : (kept.join(u'\n') + '\n').toUtf8());
    } catch (const Error& error) {
        context.trace.fault("發票", "作廢記錄", error.message());
    }
}

NotedVoids takeNotedVoids(Context& context)
{
    const QStringList lines = noteLines(context);
    const QStringList numbers = numbersOfLines(lines);
    NotedVoids voids;
    for (const QString& number : numbers) {
        // Noted before its take committed, the number is the till's only when the books hold its void.
        const std::optional<Row> stored = context.db().find(rent::tradeno, number);
        if (!stored || !isGivenVoid(*stored))
            continue;
        voids.numbers << number;
        if (lines.contains(blankLine(number)) && !lines.contains(number))
            voids.blankSheets << number;
    }
    forgetNotedNumbers(context, numbers);
    return voids;
}

std::optional<QString> takeSheetNumber(Context& context, const QString& rollKey, InvoiceKind kind,
                                       std::optional<HeldInvoiceNumber>& held, QStringList& lapsed)
{
    Database& database = context.db();
    const QString key = rollKey.trimmed();
    // The paper of another roll, or of the other kind, has no sheet for it.
    if (held && (held->roll != key || held->kind != kind))
        giveBackHeldNumber(database, held, lapsed);
    // Noted by an attempt that the database undid: given back, so another till's to take.
    QStringList undone;
    bool committing = false;
    const auto forgetUndone = [&] { forgetNotedNumbers(context, std::exchange(undone, {})); };
    const auto attempt = [&]() -> std::optional<QString> {
        // Run again only after the attempt before was undone.
        forgetUndone();
        committing = false;
        database.lock(recpseq::table);
        std::optional<Row> roll = invoiceRoll(database, key);
        if (!roll)
            return std::nullopt;
        const KindFields fields = fieldsOf(kind);
        const qint64 given = lastGiven(*roll, kind);
        if (held && (*roll)[fields.track] + eightDigits(given) == held->number) {
            held->given = true;
            return held->number;
        }
        // A counter set anew since, by a correction or another till, has let the held number go. Listed before the
        // commit, as `held` changes: run again after a busy database, this work finds the new take held instead.
        if (held && !stillTheRolls(*held, (*roll)[fields.track], given))
            lapsed << held->number;
        held.reset();
        const std::optional<QString> next = giveNext(database, *roll, kind);
        if (!next)
            return std::nullopt;
        // Noted before the commit, so that a till that dies at any instant from here knows the number, and the books
        // then say whether the roll gave it.
        appendToNote(context, blankLine(*next));
        undone << *next;
        // Void until its sale is stored: whatever stops the till from here, the number is in the books.
        database.save(givenVoid(context, *next));
        // From here a cut-off commit may have given it, which only the books can tell.
        held = HeldInvoiceNumber{key, kind, *next};
        committing = true;
        return held->number;
    };
    std::optional<QString> taken;
    try {
        taken = database.transaction(attempt);
    } catch (...) {
        if (!committing)
            forgetUndone();
        throw;
    }
    if (taken)
        held->given = true;
    return taken;
}

bool giveBackHeldNumber(Database& database, std::optional<HeldInvoiceNumber>& held, QStringList& lapsed)
{
    if (!held)
        return true;
    const bool back = database.transaction([&] {
        database.lock(recpseq::table);
        std::optional<Row> roll = invoiceRoll(database, held->roll);
        if (!roll)
            return true;
        const KindFields fields = fieldsOf(held->kind);
        const QString track = (*roll)[fields.track];
        const qint64 counter = wholeNumber((*roll)[fields.counter]);
        if (track + eightDigits(counter) == held->number) {
            // The take that gave the range's last number closed the roll, which opens again.
            if ((*roll)[fields.counter] == (*roll)[fields.last])
                roll->set(recpseq::clsmark, 0);
            roll->set(fields.counter, eightDigits(counter - 1));
            database.save(*roll);
            clearGivenVoids(database, {held->number});
            return true;
        }
        // Past it, the roll gave it only if this till knows so; an unknown take may as well have been another's.
        if (!stillTheRolls(*held, track, counter))
            return false;
        // Below the counter set back, the roll gives it again.
        if (counter < wholeNumber(held->number.mid(track.size())))
            clearGivenVoids(database, {held->number});
        return true;
    });
    if (!back)
        lapsed << held->number;
    held.reset();
    return back;
}

QString registerInvoiceRoll(Context& context, const BoughtRoll& bought)
{
    const QString track = cutToWidth(bought.track.trimmed(), 2);
    const QString first = cutToWidth(bought.first.trimmed(), NumberWidth);
    const QString last = cutToWidth(bought.last.trimmed(), NumberWidth);
    if (track.isEmpty() || first.isEmpty() || last.isEmpty())
        throw Refusal("輸入資料不完整,請檢查");
    Database& database = context.db();
    const std::optional<Row> company = database.first(from(company::table).orderBy({company::titleno}).limit(1));
    if (!company || isBlank((*company)[company::titleno]))
        throw Refusal("未設定公司代號,請檢查");

    const QString key = invoiceRollNumbering(context.settings).take(context);
    const InvoicePeriod period = invoicePeriod(context.today());
    const QString counter = eightDigits(std::max<qint64>(wholeNumber(first) - 1, 0));
    database.transaction([&] {
        database.save(Row(recpseq::table, {{recpseq::tradeno, key},
                                           {recpseq::datadate, context.today()},
                                           {recpseq::titleno, (*company)[company::titleno]},
                                           {recpseq::brecpmoth, period.firstMonth},
                                           {recpseq::erecpmoth, period.secondMonth},
                                           {recpseq::rphead3, track},
                                           {recpseq::rphead2, track},
                                           {recpseq::init3, first},
                                           {recpseq::init2, first},
                                           {recpseq::final3, last},
                                           {recpseq::final2, last},
                                           {recpseq::nowcount3, counter},
                                           {recpseq::nowcount2, counter}}));

        QDate firstDay = period.firstDay;
        QDate lastDay = period.lastDay;
        if (const std::optional<Row> known =
                database.first(from(rphead::table).where(rphead::monthno == period.secondMonth))) {
            firstDay = (*known)[rphead::rpbdate];
            lastDay = (*known)[rphead::rpedate];
        } else {
            database.save(
                Row(rphead::table,
                    {{rphead::monthno, period.secondMonth}, {rphead::rpbdate, firstDay}, {rphead::rpedate, lastDay}}));
        }
        const Expr ofPeriod = rphitem::monthno == period.secondMonth;
        if (database.exists(
                from(rphitem::table).where(ofPeriod && rphitem::taxtype == "2" && rphitem::recphead == track)))
            return;
        const int line =
            database.value(from(rphitem::table).select({maximum(rphitem::line_no)}).where(ofPeriod)).number().toInt()
            + 1;
        Rows items;
        for (const auto& [offset, type] : {std::pair{0, "2"}, std::pair{1, "3"}}) {
            items.push_back(Row(rphitem::table, {{rphitem::monthno, period.secondMonth},
                                                 {rphitem::rpbdate, firstDay},
                                                 {rphitem::rpedate, lastDay},
                                                 {rphitem::line_no, Decimal(line + offset)},
                                                 {rphitem::taxtype, type},
                                                 {rphitem::recphead, track}}));
        }
        database.insert(items);
    });
    context.settings.set(pos::invoiceRoll, key.trimmed());
    context.settings.save();
    return key;
}

void correctDuplicateCounter(Context& context, const QString& lastGivenNumber)
{
    const QString typed = lastGivenNumber.trimmed();
    if (typed.size() != NumberWidth)
        throw Refusal("新的購買序號未輸入或輸入長度不為8碼,請檢查");
    Database& database = context.db();
    const QString rollKey = context.settings.get(pos::invoiceRoll).trimmed();
    database.transaction([&] {
        database.lock(recpseq::table);
        std::optional<Row> roll = invoiceRoll(database, rollKey);
        if (!roll)
            throw Refusal("發票購買序號設定有誤,請檢查<" + rollKey + ">");
        const QString next = (*roll)[recpseq::rphead2].trimmed() + eightDigits(wholeNumber(typed) + 1);
        // An earlier page of a sale keeps its number only among the sale's list of numbers.
        if (database.exists(from(rent::table).where(rent::recpno == next || contains(rent::rem, next))))
            throw Refusal("發票號碼:" + next + "已開過,請檢查");
        roll->set(recpseq::nowcount2, typed);
        database.save(*roll);
    });
}

QString currentDuplicateNumber(Database& database, const QString& rollKey)
{
    const std::optional<Row> roll = invoiceRoll(database, rollKey);
    if (!roll || (*roll)[recpseq::clsmark] != 0)
        return {};
    return (*roll)[recpseq::rphead2].trimmed() + (*roll)[recpseq::nowcount2].trimmed();
}

void voidInvoice(Database& database, const QString& tradeno)
{
    if (isBlank(tradeno))
        throw Refusal("未選擇租賃單據!");
    const bool voided = database.transaction([&] {
        return database.update(rent::tradeno == tradeno.trimmed(), {{rent::outmark, Decimal(1)}}) > 0;
    });
    if (!voided)
        throw Refusal("作廢不成功,請重存!");
}

} // namespace kevra

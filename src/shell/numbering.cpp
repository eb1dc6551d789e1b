/*
 * Decides how the records of each kind are numbered and draws their numbers. A function for each
 * kind reads the settings and answers a Numbering: the form, the letter, the counter, the key
 * column that holds the numbers in use, and the rule for passing over them. peek() and take() hand
 * it to drawNumber(), which counts on without a date through getbno() or within a period through
 * getbotn(). claimKey() stands apart and guards a key, drawn or typed, against being used twice.
 */
#include "shell/numbering.h"

#include "schema/tables.h"

namespace kevra {

namespace {

using Form = Numbering::Form;

// The part of a number that comes from the date, and how many digits of the count follow it.
struct Period {
    QString text;
    int digits;
};

Period periodOf(Form form, QDate date, bool taiwanYears)
{
    // Four digits, filled with zeros, so that right(3) and right(2) find enough to cut. 5 January
    // 2024 gives "20240105" by Day, "02401" by Month, "2401" by ShortMonth and "240105" otherwise;
    // in Taiwan years, where 2024 is 113, Month gives "11301".
    const QString year = QString::asprintf("%04d", taiwanYears ? taiwanYear(date) : date.year());
    switch (form) {
    case Form::Day:
        return {year + date.toString("MMdd"), 2};
    case Form::Month:
        return {year.right(3) + date.toString("MM"), 4};
    case Form::ShortMonth:
        return {year.right(2) + date.toString("MM"), 4};
    default:
        return {year.right(2) + date.toString("MMdd"), 3};
    }
}

QString drawNumber(const Numbering& numbering, Context& context, QDate date, Draw draw)
{
    // A typed number is left to the user: the answer is empty and no counter is touched.
    if (!numbering.isAutomatic())
        return {};
    const NumbersInUse inUse{numbering.key, numbering.rule};
    if (!numbering.followsDate())
        return getbno(context.db(), numbering.counter, numbering.letter, draw, inUse);

    if (!date.isValid())
        date = context.today();
    // 1911 would be year 0 and earlier ones negative, which the year text has no form for.
    if (context.settings.taiwanYears() && taiwanYear(date) < 1)
        throw Refusal("日期早於民國元年,無法依日期編號", Refusal::Tone::Stop);
    const Period period = periodOf(numbering.form, date, context.settings.taiwanYears());
    // By Day the date takes eight places and the count two, and no letter goes before them.
    const QString letter = numbering.form == Form::Day ? QString() : numbering.letter;
    return getbotn(context.db(), numbering.counter, letter, draw, period.text, period.digits, inUse);
}

/// Where the settings keep a kind's mode and its start letter.
struct Marks {
    const Position& mode;
    const Position& letter;
};

Numbering runningOrTyped(const Settings& settings, Marks marks, const Column& counter, const Column& key)
{
    // Only "0" counts automatically; a blank or unknown mode leaves the number to be typed.
    const Form form = settings.is(marks.mode, u"0") ? Form::Running : Form::Typed;
    return {form, settings.get(marks.letter), counter, key};
}

// Modes "0" and "1" stay as runningOrTyped() reads them, "2" numbers by day and a higher one, such
// as "3", by `monthForm`. The modes are compared as text.
Numbering alsoByDate(const Settings& settings, Marks marks, const Column& counter, const Column& key,
                     const Column& periodCounter, Form monthForm)
{
    Numbering numbering = runningOrTyped(settings, marks, counter, key);
    if (const QString mode = settings.get(marks.mode); mode >= "2") {
        numbering.form = mode == "2" ? Form::Day : monthForm;
        // Numbers by date need a table with one record for each period, so the one-record counter
        // is replaced together with the form.
        numbering.counter = periodCounter;
    }
    return numbering;
}

} // namespace

// Reserves nothing: until one of them takes it, two desks can be shown the same number.
QString Numbering::peek(Context& context, QDate date) const
{
    return drawNumber(*this, context, date, Draw::Peek);
}

// Uses the number up at once, in a transaction of its own. Nothing here gives it back when the
// record is not saved afterwards.
QString Numbering::take(Context& context, QDate date) const
{
    return drawNumber(*this, context, date, Draw::Take);
}

Numbering Numbering::aboveHighest() const
{
    return {form, letter, counter, key, NumbersInUse::Rule::AboveHighest};
}

Numbering customerNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::customerNumbering, pos::customerLetter}, seqno::ctmseqno, ctm::ctmno);
}

Numbering supplierNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::supplierNumbering, pos::supplierLetter}, seqno::supseqno, sup::supno);
}

Numbering staffNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::staffNumbering, pos::staffLetter}, seqno::salesseqno, sales::salesno);
}

// A typed number needs no letter and no counter, so just the key is given.
Numbering lessorNumbering(const Settings&)
{
    return {.form = Form::Typed, .key = renter::renno};
}

Numbering middleClassNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::middleClassNumbering, pos::middleClassLetter}, reseqno::mkseqno, mkind::mtno);
}

Numbering subClassNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::subClassNumbering, pos::subClassLetter}, reseqno::skseqno, skind::sktno);
}

Numbering contractNumbering(const Settings& settings)
{
    return alsoByDate(settings, {pos::contractNumbering, pos::contractLetter}, reseqno::rentseqno, rent::tradeno,
                      rentseqno::rentseqno, Form::Month);
}

// Numbers by day stay as they are, while a month is shortened: January 2024 reads "2401" instead
// of "02401". These are different periods, although the counter table is the same.
Numbering frontDeskContractNumbering(const Settings& settings)
{
    Numbering numbering = contractNumbering(settings).aboveHighest();
    if (numbering.form == Form::Month)
        numbering.form = Form::ShortMonth;
    return numbering;
}

Numbering zeroTaxContractNumbering(const Settings& settings)
{
    Numbering numbering = contractNumbering(settings).aboveHighest();
    // Either form by date is replaced here, also that by day; running and typed numbers stay.
    if (numbering.followsDate())
        numbering.form = settings.is(pos::zeroTaxNumbersByDay, u"2") ? Form::ShortDay : Form::ShortMonth;
    return numbering;
}

Numbering issueNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::issueNumbering, pos::issueLetter}, reseqno::rtoseqno, rtoutp::tradeno);
}

Numbering returnNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::returnNumbering, pos::returnLetter}, reseqno::reobseqno, rtoutpb::tradeno);
}

Numbering depositNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::depositNumbering, pos::depositLetter}, reseqno::guseqno, guart::grtno);
}

Numbering receiptNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::receiptNumbering, pos::receiptLetter}, reseqno::chseqno, recashin::cashino);
}

Numbering refundNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::refundNumbering, pos::refundLetter}, reseqno::bguseqno, bguart::bgrtno);
}

Numbering purchaseNumbering(const Settings& settings)
{
    return alsoByDate(settings, {pos::purchaseNumbering, pos::purchaseLetter}, reseqno::inpseqno, inp::tradeno,
                      iseqno::seqno, Form::Month);
}

Numbering purchaseReturnNumbering(const Settings& settings)
{
    return alsoByDate(settings, {pos::purchaseReturnNumbering, pos::purchaseReturnLetter}, reseqno::inpbseqno,
                      inpback::tradeno, ibseqno::seqno, Form::Month);
}

Numbering paymentNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::paymentNumbering, pos::paymentLetter}, reseqno::icashseqno, cashout::cashino);
}

Numbering voucherNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::voucherNumbering, pos::voucherLetter}, seqno::casseqno, cash::tradeno);
}

Numbering stocktakingNumbering(const Settings& settings)
{
    return runningOrTyped(settings, {pos::stocktakingNumbering, pos::stocktakingLetter}, seqno::chkstockno,
                          sgoods::tradeno)
        .aboveHighest();
}

// Has no mode in the settings: the numbers always run, and only the letter can be chosen.
Numbering invoiceRollNumbering(const Settings& settings)
{
    return {Form::Running, settings.get(pos::invoiceRollLetter), seqno::recpseqno, recpseq::tradeno};
}

Numbering phoneMessageNumbering(const Settings& settings)
{
    return alsoByDate(settings, {pos::phoneMessageNumbering, pos::phoneMessageLetter}, crseqno::sveventno,
                      svevent::tradeno, sveseqno::seqno, Form::ShortMonth);
}

Numbering toDoNumbering(const Settings& settings)
{
    return alsoByDate(settings, {pos::todoNumbering, pos::todoLetter}, crseqno::wkmsgno, wkmsg::tradeno,
                      crwkseqno::seqno, Form::ShortMonth);
}

// The value is first brought into the form that the column keeps, so that the lock and the search
// are for the same key. The lock has to come before the search; the other way round, two desks
// could both find the key free and both use it.
void claimKey(Database& database, const Column& key, const Value& value)
{
    const Value stored = key.kept(value);
    database.lockKey(key, stored);
    if (database.exists(key, stored))
        throw Refusal(NumberInUse, Refusal::Tone::Stop);
}

} // namespace kevra

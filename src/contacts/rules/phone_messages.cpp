/*
 * Lists open phone messages, fills them with partner data and writes new ones or completes logged
 * calls. Both leaving functions first pass checkedNumbering, then branch on the message number:
 * one that is given updates that row, a blank one takes the next number and saves a new row. The
 * two differ in what a completion overwrites: leaveMessage keeps the date and time of the call,
 * leaveCallerMessage replaces them with the present.
 */
#include "contacts/rules/phone_messages.h"

#include "shell/context.h"
#include "shell/numbering.h"
#include "store/database.h"

namespace kevra {

Query openPhoneMessages(const Row& criteria, QDate today)
{
    // Any mark other than 1 counts as open; the filters below only narrow this.
    Expr wanted = svevent::clsmark != 1;
    if (const QString staff = criteria[messageFilters::staff].left(10).trimmed(); !staff.isEmpty())
        wanted = wanted && svevent::salesno == staff;
    if (const QString tel = criteria[messageFilters::tel].trimmed(); !tel.isEmpty())
        wanted = wanted && contains(svevent::tel, tel);
    if (const QString name = criteria[messageFilters::name].trimmed(); !name.isEmpty())
        wanted = wanted && contains(svevent::ctmname, name);
    // With today on 10 May and 3 days, only messages of 7 May pass, not those since. Zero or a
    // negative count adds no condition.
    if (const int days = criteria[messageFilters::days]; days > 0)
        wanted = wanted && svevent::tradedate == today.addDays(-days);
    return from(svevent::table).where(wanted).orderBy({svevent::tradedate, svevent::tradetime});
}

void takeCallerData(Database& db, Row& message, const Column& partnerCode)
{
    const QString code = message.value(partnerCode).text().trimmed();
    if (code.isEmpty())
        return;
    // Any column other than the customer code is taken to mean a supplier.
    const bool isCustomer = partnerCode.is(svevent::ctmno);
    const std::optional<Row> partner = isCustomer ? db.find(ctm::ctmno, code) : db.find(sup::supno, code);
    if (!partner)
        return;
    const std::pair<Column, Column> fields[] = {
        {svevent::ctmname, isCustomer ? Column(ctm::ctmname) : Column(sup::supname)},
        {svevent::address, isCustomer ? Column(ctm::addressc) : Column(sup::addressc)},
        {svevent::tel, isCustomer ? Column(ctm::tel1) : Column(sup::tel1)},
        {svevent::fax, isCustomer ? Column(ctm::fax1) : Column(sup::fax1)},
        {svevent::attention, isCustomer ? Column(ctm::attention) : Column(sup::attention)},
        {svevent::email, isCustomer ? Column(ctm::email) : Column(sup::email)}};
    // Blank partner fields are copied too and replace what the message held, so values that must
    // win have to be set after this call.
    for (const auto& [own, theirs] : fields)
        message.setValue(own, partner->value(theirs));
}

std::vector<std::pair<Column, Value>> messageHandling(const Row& message)
{
    return message.values({svevent::ctmno, svevent::supno, svevent::ctmname, svevent::address, svevent::tel,
                           svevent::fax, svevent::email, svevent::attention, svevent::tradedate, svevent::askmemo,
                           svevent::wksos, svevent::clsmark, svevent::clsdate, svevent::clsdata, svevent::tsalesno,
                           svevent::salesno, svevent::svokdate});
}

namespace {

/// Refuses a message that cannot be left.
Numbering checkedNumbering(const Context& context, const QString& text, const QString& staff)
{
    // The checks run before anything is written, and the number is taken later by the callers, so
    // a refused message never takes one.
    const Numbering numbering = phoneMessageNumbering(context.settings);
    if (!numbering.isAutomatic())
        throw Refusal("留言單號要設定為流水號");
    if (text.trimmed().isEmpty())
        throw Refusal("未輸入留言內容");
    if (staff.trimmed().isEmpty())
        throw Refusal("未輸入轉交業務");
    return numbering;
}

} // namespace

bool leaveMessage(Context& context, const LeftMessage& left)
{
    const Numbering numbering = checkedNumbering(context, left.text, left.staff);

    Database& db = context.db();
    Row message(svevent::table);
    // Partner data goes in first because it also fills the caller name, which the name given by
    // the clerk must then replace.
    if (left.partnerCode) {
        message.setValue(*left.partnerCode, left.code);
        takeCallerData(db, message, *left.partnerCode);
    }
    message.set(svevent::ctmname, left.name);
    message.set(svevent::salesno, left.staff);
    message.set(svevent::svokdate, left.replyBy);
    message.set(svevent::askmemo, left.text);

    // Only the listed columns are updated, since the new row holds no date, time or number of the
    // logged call. The partner columns join only with a partner code; otherwise their empty values
    // would wipe what was logged.
    if (!left.number.trimmed().isEmpty()) {
        std::vector<Column> written{svevent::ctmname, svevent::salesno, svevent::svokdate, svevent::askmemo};
        // A caller matching no partner keeps the number and address the call was logged with.
        if (left.partnerCode)
            written.insert(written.end(), {*left.partnerCode, svevent::address, svevent::tel, svevent::fax,
                                           svevent::attention, svevent::email});
        // False when no stored message has that number.
        return db.update(svevent::tradeno == left.number, message.values(written)) > 0;
    }
    const QDateTime now = context.clock();
    message.set(svevent::tradeno, numbering.take(context, now.date()));
    message.set(svevent::tradedate, now.date());
    message.set(svevent::tradetime, now.toString("HH:mm"));
    db.save(message);
    return true;
}

// Unlike leaveMessage, it keeps the address and calling number it was given when no partner is
// found, and it stores a partner code only after finding its partner.
bool leaveCallerMessage(Context& context, const CallerMessage& left)
{
    const Numbering numbering = checkedNumbering(context, left.text, left.staff);
    Database& db = context.db();
    const QDateTime now = context.clock();
    // These values are common to both paths, so a completed call also gets the present date and
    // time.
    const std::pair<Column, Value> said[] = {
        {svevent::salesno, left.staff}, {svevent::svokdate, left.replyBy}, {svevent::askmemo, left.text},
        {svevent::ctmname, left.name},  {svevent::tradedate, now.date()},  {svevent::tradetime, now.toString("HH:mm")}};
    // Completion looks up no partner and stores no code: the row gets the address as given and the
    // number that called.
    if (!left.number.trimmed().isEmpty()) {
        std::vector<std::pair<Column, Value>> fields(std::begin(said), std::end(said));
        fields.insert(fields.end(), {{svevent::address, left.address}, {svevent::tel, left.incoming}});
        for (auto& [field, value] : fields)
            value = field.kept(value);
        return db.update(svevent::tradeno == left.number, fields) > 0;
    }

    Row message(svevent::table);
    for (const auto& [field, value] : said)
        message.setValue(field, value);
    const bool isCustomer = left.partnerCode && left.partnerCode->is(svevent::ctmno);
    // The same ten characters serve the lookup and the stored code, so the two cannot differ.
    const QString code = left.code.left(10);
    const std::optional<Row> partner = !left.partnerCode ? std::nullopt
                                       : isCustomer      ? db.find(ctm::ctmno, code)
                                                         : db.find(sup::supno, code);
    // Defaults for a caller without a partner; they must be set before the partner's data, which
    // replaces the calling number with the partner's first telephone.
    message.set(svevent::address, left.address);
    message.set(svevent::tel, left.incoming);
    if (partner) {
        message.setValue(*left.partnerCode, code);
        if (isCustomer)
            message.set(svevent::address, (*partner)[ctm::addressc]);
        message.set(svevent::tel, (*partner)[ctm::tel1]);
        message.set(svevent::fax, (*partner)[ctm::fax1]);
        message.set(svevent::attention, (*partner)[ctm::attention]);
        message.set(svevent::email, (*partner)[ctm::email]);
    }
    // Taken last, once the lookup is done, and dated with the same moment as the message.
    message.set(svevent::tradeno, numbering.take(context, now.date()));
    // Without a number the message is not saved, and the caller learns it from the false answer.
    if (isBlank(message[svevent::tradeno]))
        return false;
    db.save(message);
    return true;
}

Query messagesOfCaller(const QString& name)
{
    // Blanks around the typed name are dropped first, so a leading one does not spoil the match.
    return from(svevent::table).where(beginsWith(svevent::ctmname, name.trimmed())).orderBy({svevent::ctmname});
}

} // namespace kevra

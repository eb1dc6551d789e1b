#pragma once

#include "schema/tables.h"
#include "store/query.h"

namespace kevra {

class Context;
class Database;

/// The filters of the open phone messages.
namespace messageFilters {
constexpr auto staff = svevent::salesno.as("lcSalesno");
constexpr auto tel = textField("lcTel", 20);
constexpr auto name = textField("lcCtmname", 50);
/// Exactly this many days old; 0 for any age.
constexpr auto days = intField("lnDays", 4);
constexpr auto today = dateField("ldToday");
} // namespace messageFilters

/// The messages not yet closed that pass every filter the criteria hold, oldest first.
Query openPhoneMessages(const Row& criteria, QDate today);

/// Overwrites the caller's name, address, telephone, fax, contact and e-mail with those of the customer (`ctmno`)
/// or supplier (`supno`) of that code; an unknown or blank code changes nothing.
void takeCallerData(Database& db, Row& message, const Column& partnerCode);

/// The fields that following a message up may change: never its number, nor its date and time.
std::vector<std::pair<Column, Value>> messageHandling(const Row& message);

/// A message left in the unmatched-caller window.
struct CallerMessage {
    /// svevent::ctmno or svevent::supno after a search of that kind, or none.
    std::optional<Column> partnerCode;
    QString code;
    QString name;
    QString address;
    QString staff;
    QDate replyBy;
    QString text;
    /// The number that called.
    QString incoming;
    /// That of the logged call to be completed; empty for a new message.
    QString number;
};

/// Completes the logged call, or writes a new message; one for a partner code that no partner of that kind has is
/// stored as for a caller that matches nobody, with the number that called. Answers whether a row was written.
bool leaveCallerMessage(Context& context, const CallerMessage& message);

/// Every message whose caller name begins with the text, letter case counting, by caller name.
Query messagesOfCaller(const QString& name);

/// A message left for a known customer or supplier, or for a caller that matches neither.
struct LeftMessage {
    /// svevent::ctmno, svevent::supno, or none for an unmatched caller.
    std::optional<Column> partnerCode;
    QString code;
    QString name;
    QString staff;
    QDate replyBy;
    QString text;
    /// That of a logged call to be completed; empty for a new message.
    QString number;
};

/// Writes the message with the partner's address, telephone, fax, contact and e-mail, into the logged call or as a
/// new message numbered now. Answers whether a row was written; a typed numbering is refused.
bool leaveMessage(Context& context, const LeftMessage& message);

} // namespace kevra

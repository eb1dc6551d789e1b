#pragma once

#include "report/engine/report.h"
#include "shell/context.h"

/// The cheque lists, under the names by which their layouts read the criteria.
namespace kevra::cheque_reports {

inline constexpr auto FirstDay = dateField("xBdayno");
inline constexpr auto LastDay = dateField("xEdayno");
inline constexpr auto FirstCustomer = ctm::ctmno.as("cBctmno");
inline constexpr auto LastCustomer = ctm::ctmno.as("cEctmno");
inline constexpr auto FirstSupplier = sup::supno.as("cBsupno");
inline constexpr auto LastSupplier = sup::supno.as("cEsupno");
inline constexpr auto StateOption = intField("cOutchk");
inline constexpr auto Account = account::accno.as("cBankno");
/// Whether the account is the one the search window answered, rather than the beginning of codes typed.
inline constexpr auto AccountAnswered = flagField("lBanknoAnswered");
inline constexpr auto DateBasis = intField("nPtype");
inline constexpr auto SortOption = intField("nStore");
inline constexpr auto StartDate = dateField("dInitdate");
inline constexpr auto FirstCheque = checkout::checkno.as("cBcheckno");
inline constexpr auto LastCheque = checkout::checkno.as("cEcheckno");
inline constexpr auto SheetForm = intField("cPtype");

// The options, numbered as their buttons are.
enum StateChoice { OnlyUncleared = 1, OnlyCleared, AnyState };
enum Basis { ByDueDate = 1, ByDataDate, ByExpectedDate };
enum AgeingKind { AgeCleared = 1, AgeUncleared, AgeBoth };
enum SignOffForm { OnePerCheque = 1, TwoToAPage, Overprint };

/// Received cheques of a period, with their customers' and accounts' names.
Report receivedOfPeriod(Context& context, const Row& criteria);
/// Issued cheques of a period, in the order that the sort option chooses.
Report issuedOfPeriod(Context& context, const Row& criteria);
/// Received cheques due from the start date on; the layout works out their ages.
Report receivedByAge(Context& context, const Row& criteria);

/// The issued cheques of the number range, every state alike; refused when there are none.
Rows chequesToSign(Database& database, const Row& criteria);
/// For "一般" one sheet with the values of that cheque; the other forms print all the range at once.
Report signOffSheet(Context& context, const Row& criteria, const Row& cheque);

/// Every date format shows the year in four digits, though not always first; "0000" for the empty date.
QString shownYear(QDate date);

} // namespace kevra::cheque_reports

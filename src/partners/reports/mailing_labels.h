#pragma once

#include "partners/reports/partner_lists.h"

namespace kevra {

class Database;
struct Company;

/// Criteria beside those of `partner_list`, and the columns of the count window.
namespace mailing {
constexpr auto format = intField("lnFormat");
/// Counts from 1, in the order of mailingAddress().
constexpr auto address = intField("lnAddress");
constexpr auto count = ctm::credit;
} // namespace mailing

enum class MailingFormat { Continuous = 1, Sheet, Custom, Standard, BulkList, LabelMachine };

/// Of the label machine, the one that its shipped program prints with.
QString mailingLayout(MailingFormat format);

/// A row for each customer that meets the criteria, with its number of labels and the chosen address in `addressc`.
Rows mailingCounts(Context& context, const Row& criteria);
/// "#1" to "#5" stand for the customer's company, invoice and three delivery addresses; another text stays as it is.
QString mailingAddress(Database& database, const QString& customer, const QString& typed);
/// A row for each label. Throws Refusal when the counts are beyond any print.
Rows mailingLabels(const Rows& counts);
/// The company, under the names that the layouts know it by.
Row mailingSender(const Company& company);
/// The labels in the chosen format, with the company as their sender.
Report mailingReport(Context& context, const Row& criteria, Rows labels);

inline constexpr char LabelMachineProgram[] = "plabelcset";
/// Hands the labels, at least one, to the installation's program or else the shipped one, and answers what it wants
/// printed. Throws Error.
std::vector<Report> runLabelMachineProgram(Context& context, const Report& labels, bool isPreview);

} // namespace kevra

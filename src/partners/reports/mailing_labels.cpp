/*
 * Turns customers into mailing labels in three stages. mailingCounts() reads the wanted customers
 * and gives each a starting number of labels, mailingLabels() repeats each row by its number, and
 * mailingReport() joins the labels with a layout and the sender. The counts are plain rows, so
 * they can be changed between the first two stages.
 */
#include "partners/reports/mailing_labels.h"

#include "base/text.h"
#include "partners/rules/partner_settings.h"
#include "shell/context.h"

namespace kevra {

namespace {

// The order is a rule: both the address criterion and the "#1" to "#5" shorthand count through
// this array from 1.
constexpr std::array Addresses{ctm::addressc, ctm::addressr, ctm::addresss, ctm::addresss2, ctm::addresss3};
// In the order of MailingFormat, which starts at 1: Sheet is 2 and takes index 1, "lplabelc". A
// format without an entry makes at() throw.
constexpr std::array FormatLayouts{"lplabelt", "lplabelc", "lplabelm", "lplabelm1", "rppost2", "lplabelql"};
/// More is a slip of the keys, and would use up the memory before the paper.
constexpr int MostLabels = 200'000;

} // namespace

QString mailingLayout(MailingFormat format)
{
    return FormatLayouts.at(int(format) - 1);
}

Rows mailingCounts(Context& context, const Row& criteria)
{
    // Whichever address is chosen is read under the name addressc, so the later stages need not
    // know the choice. For example, 3 reads addresss.
    const Expr address = Expr(Addresses.at(criteria[mailing::address] - 1)).as(ctm::addressc);
    Rows counts =
        context.db().rows(from(ctm::table)
                              .select({ctm::ctmno, ctm::ctmname, ctm::attention, address, ctm::areano, mailing::count})
                              .where(wantedCustomers(criteria))
                              .orderBy({ctm::ctmno}));
    const int count = startingMailingLabels(context.settings);
    // The count travels in the customer's credit column, so these rows must not be used for the
    // credit itself.
    for (Row& row : counts)
        row.setValue(mailing::count, count);
    return counts;
}

QString mailingAddress(Database& database, const QString& customer, const QString& typed)
{
    for (int number = 1; const Field<QString>& address : Addresses) {
        // Only the start is compared, so text after the number is dropped. "#2" gives addressr,
        // while "#6" matches nothing and stays as typed.
        if (typed.startsWith(u'#' + QString::number(number++)))
            return database.lookup(address, ctm::ctmno == customer);
    }
    return typed;
}

Rows mailingLabels(const Rows& counts)
{
    Row label;
    const std::vector<Column> printed{ctm::ctmno, ctm::ctmname, ctm::attention, ctm::addressc, ctm::areano};
    // Sets up the columns of a label; the count is not among them and stays behind.
    for (const Column& field : printed)
        label.put(field, field.empty());

    Rows labels;
    for (const Row& row : counts) {
        const Decimal count = row.value(mailing::count).number();
        if (isBlank(row[ctm::ctmno]) || count <= 0)
            continue;
        // Checked before the insert, so that an oversized run never takes the memory. With 199,990
        // labels so far, a count of 10 passes and 11 is refused.
        if (count + int(labels.size()) > MostLabels)
            throw Refusal(QString("列印次數合計不可超過 %1 張").arg(MostLabels), Refusal::Tone::Stop);
        labels.insert(labels.end(), count.toInt(), label.copy(row, printed));
    }
    return labels;
}

Row mailingSender(const Company& company)
{
    return {{textField("xTitle"), company.title},
            {textField("xEtitle"), company.englishTitle},
            {textField("xAddress"), company.address},
            {textField("xEaddress1"), company.englishAddress1},
            {textField("xEaddress2"), company.englishAddress2},
            {textField("xMail"), company.mail},
            {textField("xFax"), company.fax},
            {textField("xTel"), company.tel}};
}

Report mailingReport(Context& context, const Row& criteria, Rows labels)
{
    // A layout may name any field of the customer. Those that a label lacks are blank, once for all labels.
    Row values(ctm::table);
    // The sender's fields are put in after the blank customer fields and are shared by all labels
    // of the report.
    for (const Row sender = mailingSender(context.settings.company()); const Column& field : sender.columns())
        values.put(field, sender.value(field));
    return {mailingLayout(MailingFormat(criteria[mailing::format])), std::move(labels), values};
}

} // namespace kevra

/*
 * Turns the row of a customer or supplier into the party that a call or message is for, and into
 * the numbers offered for dialling.
 */
#include "partners/rules/calls.h"

#include "base/error.h"
#include "schema/tables.h"

namespace kevra {

// Customers and suppliers name their telephones and e-mail alike, so the fields of `ctm` read both.

Correspondent correspondent(const Row& partner)
{
    // The table that the row came from decides which code and name columns are read.
    const bool isSupplier = partner.table() == &sup::table;
    return {isSupplier ? Correspondent::Supplier : Correspondent::Customer,
            partner[isSupplier ? sup::supno : ctm::ctmno], partner[isSupplier ? sup::supname : ctm::ctmname],
            partner[ctm::email], partner[ctm::mobtel]};
}

Rows dialList(const Row& partner)
{
    QString list;
    for (const Field<QString>& field : {ctm::tel1, ctm::tel2, ctm::mobtel}) {
        if (const QString number = partner[field].trimmed(); !number.isEmpty())
            list += number + u',';
    }
    list += partner[ctm::tellist].trimmed();
    if (list.isEmpty())
        throw Refusal("未輸入任何電話可以撥號");

    // Each number above was given a comma, so "21,22," splits into 21, 22 and an empty piece;
    // whatever follows the last comma is dropped.
    QStringList numbers = list.split(u',');
    numbers.removeLast();
    Rows rows;
    for (const QString& number : numbers)
        rows.push_back(Row{{dial::tel, number}, {dial::rem, QString()}});
    return rows;
}

} // namespace kevra

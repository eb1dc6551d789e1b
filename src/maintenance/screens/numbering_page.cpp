#include "framework/screens.h"
#include "maintenance/screens/field_table.h"
#include "maintenance/screens/settings_pages.h"
#include "shell/counters.h"

namespace kevra {

namespace {

struct NumberedKind {
    const Position& mode;
    const Position& letter;
    Field<QString> counter;
};

const NumberedKind NumberedKinds[] = {
    {pos::customerNumbering, pos::customerLetter, seqno::ctmseqno},
    {pos::supplierNumbering, pos::supplierLetter, seqno::supseqno},
    {pos::staffNumbering, pos::staffLetter, seqno::salesseqno},
    {pos::subClassNumbering, pos::subClassLetter, reseqno::skseqno},
    {pos::middleClassNumbering, pos::middleClassLetter, reseqno::mkseqno},
    {pos::contractNumbering, pos::contractLetter, reseqno::rentseqno},
    {pos::depositNumbering, pos::depositLetter, reseqno::guseqno},
    {pos::receiptNumbering, pos::receiptLetter, reseqno::chseqno},
    {pos::refundNumbering, pos::refundLetter, reseqno::bguseqno},
    {pos::issueNumbering, pos::issueLetter, reseqno::rtoseqno},
    {pos::returnNumbering, pos::returnLetter, reseqno::reobseqno},
    {pos::purchaseNumbering, pos::purchaseLetter, reseqno::inpseqno},
    {pos::purchaseReturnNumbering, pos::purchaseReturnLetter, reseqno::inpbseqno},
    {pos::paymentNumbering, pos::paymentLetter, reseqno::icashseqno},
};

} // namespace

/// Writes on leaving, but only what the user changed: other workstations go on taking numbers meanwhile.
Entry counterBox(const Field<QString>& counter, int width)
{
    const auto isEdited = std::make_shared<bool>(false);
    return getkey({}, counter)
        .width(width)
        .initiallyFrom([counter](Screen& screen) { return screen.db().lookup(counter, {}); })
        .onChange([isEdited] { *isEdited = true; })
        .onLeave([isEdited, counter](Screen& screen, Row& record) {
            if (*isEdited)
                screen.db().save(counterRecord(screen.db(), *counter.table).set(counter, record[counter]));
            *isEdited = false;
        });
}

Items numberingRow(SettingsFields& fields, const Position& mode, const Position& letter, const Field<QString>& counter,
                   int width)
{
    return {slabel(captionOf(mode)), uncaptioned(fields.options(mode)), uncaptioned(fields.text(letter)),
            counterBox(counter, width)};
}

Item numberingPage(SettingsFields& fields)
{
    std::vector<Items> rows;
    for (const NumberedKind& kind : NumberedKinds)
        rows.push_back(numberingRow(fields, kind.mode, kind.letter, kind.counter));
    return Card(fieldTable(NumberingHeadings, rows));
}

} // namespace kevra

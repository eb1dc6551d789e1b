/*
 * Holds rules that customers and suppliers share when their records are typed, checked and copied.
 * The text rules work on what they are handed, while the search for a namesake and the copying
 * read the database. Nothing here saves: copying changes the row in memory and leaves storing it
 * to the caller.
 */
#include "partners/rules/partner_records.h"

#include "base/check_digits.h"
#include "base/text.h"
#include "schema/tables.h"

namespace kevra {

namespace {

constexpr int ShortNameWidth = 8;
constexpr int TaxIdLength = 8;
constexpr int PostalCodeLength = 3;
constexpr int PaysOnDelivery = 1;

} // namespace

QString shortNameOf(const QString& name)
{
    return cutToWidth(name, ShortNameWidth);
}

QString paymentTerms(const Row& partner)
{
    // Type 1 reads 貨到 and any other value, 0 included, reads 月結.
    return (partner[ctm::paytype] == PaysOnDelivery ? "貨到" : "月結") + partner.value(ctm::payday).text() + "期票";
}

QString postalCodeOf(const QString& address)
{
    const QString start = address.left(PostalCodeLength);
    // toInt gives 0 for text that is no number, so "100台北市" yields "100" and "台北市" yields blank.
    return start.toInt() != 0 ? start : QString();
}

void checkTaxId(const QString& taxId)
{
    // Blank passes, and just the first eight characters are checked, so text after them does not
    // count.
    if (!isBlank(taxId) && !chkid(IdKind::Company, taxId.left(TaxIdLength)))
        throw Refusal("統一編號有錯", Refusal::Tone::Stop);
}

std::optional<QString> namesakeOf(Database& database, const Row& customer)
{
    // Without this, a customer with no name would match others that have none.
    if (isBlank(customer[ctm::ctmname]))
        return {};
    // Its own code is left out, or a stored customer would find itself.
    const Expr isNamesake = ctm::ctmname == customer[ctm::ctmname] && ctm::ctmno != customer[ctm::ctmno];
    const std::optional<Row> other = database.first(from(ctm::table).select({ctm::ctmno}).where(isNamesake));
    return other ? std::optional((*other)[ctm::ctmno]) : std::nullopt;
}

void copyCustomer(Database& database, const QString& source, Row& customer)
{
    using namespace ctm;
    if (const std::optional<Row> stored = database.find(ctmno, source)) {
        // The code is not in the list, so the row keeps its own; a source that is not found leaves
        // the row as it was.
        customer.copy(*stored, {ctmname,  addressr, addressc, addresss,  addresss2, addresss3, email,     tel1,
                                tel2,     fax1,     fax2,     paytype,   taxmark,   payday,    debtday,   salesno,
                                ctmkname, rem,      idno,     shortname, outside,   president, attention, mobtel,
                                taccount, credit,   areano,   countryno, discrate});
    }
}

void copySupplier(Database& database, const QString& source, Row& supplier)
{
    using namespace sup;
    if (const std::optional<Row> stored = database.find(supno, source)) {
        supplier.copy(*stored, {supname,   addressr,  addressc,  addresss, email,   tel1,    tel2,
                                fax1,      fax2,      paytype,   payday,   debtday, rem,     idno,
                                shortname, president, attention, mobtel,   credit,  curtype, countryno});
    }
}

} // namespace kevra

#pragma once

#include "store/database.h"

namespace kevra {

/// The short name that a partner gets when none is typed.
QString shortNameOf(const QString& name);
/// "月結30期票", of a row of `ctm` or `sup`.
QString paymentTerms(const Row& partner);
/// The three digits that an address from the address dialog begins with; blank when it has none.
QString postalCodeOf(const QString& address);

/// Throws Refusal unless it is blank or begins with a valid unified business number.
void checkTaxId(const QString& taxId);
/// The code of another customer of exactly that name.
std::optional<QString> namesakeOf(Database& database, const Row& customer);

// They take over the name, addresses, telephones and terms of the stored partner of that code, if there is one.
void copyCustomer(Database& database, const QString& source, Row& customer);
void copySupplier(Database& database, const QString& source, Row& supplier);

} // namespace kevra

#pragma once

#include "store/row.h"

#include <QDate>

#include <optional>

namespace kevra {

class Context;
class Database;

/// Two months from an odd one, named by their years since 1911: "11403" is March 2025.
struct InvoicePeriod {
    QString firstMonth;
    QString secondMonth;
    QDate firstDay;
    QDate lastDay;
};

QString rocMonth(QDate date);
InvoicePeriod invoicePeriod(QDate date);

enum class InvoiceKind { Triplicate, Duplicate };

/// The next number of that kind, or an empty text when no roll has the key. Takes nothing.
QString previewInvoiceNumber(Database& database, const QString& rollKey, int taxmark);
/// Gives the next number of that kind under the roll lock, or nothing when its range is used up or no roll has the
/// key. The number that ends the range closes the roll.
std::optional<QString> takeInvoiceNumber(Database& database, const QString& rollKey, InvoiceKind kind);

/// The roll of that key; a key that differs only by blanks around it matches.
std::optional<Row> invoiceRoll(Database& database, const QString& rollKey);

struct BoughtRoll {
    QString track;
    QString first;
    QString last;
};

/// Registers a bought roll for the period of the working date, with its period rows, and makes it the roll in use.
/// Answers the new roll's key. Throws Refusal when the entry is incomplete or no company title is set.
QString registerInvoiceRoll(Context& context, const BoughtRoll& bought);
/// Sets the duplicate counter of the roll in use to the last number given. Refused when the number is not eight
/// characters, the roll in use is missing, or the number after it is on a contract already.
void correctDuplicateCounter(Context& context, const QString& lastGiven);
/// The current duplicate number of an open roll, for the settings window; empty for a closed or missing one.
QString currentDuplicateNumber(Database& database, const QString& rollKey);

/// Marks the invoice of the contract void. Refused when no contract has that number.
void voidInvoice(Database& database, const QString& tradeno);

} // namespace kevra

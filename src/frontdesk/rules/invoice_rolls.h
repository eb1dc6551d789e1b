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

/// The counter that a sale of that tax kind walks on the roll.
InvoiceKind invoiceKindOf(const Row& roll, int taxmark);

/// The next number of that kind, or an empty text when no roll has the key. Takes nothing.
QString previewInvoiceNumber(Database& database, const QString& rollKey, int taxmark);
QString previewInvoiceNumber(const Row& roll, int taxmark);
/// Gives the next number of that kind under the roll lock, or nothing when its range is used up or no roll has the
/// key. The number that ends the range closes the roll.
std::optional<QString> takeInvoiceNumber(Database& database, const QString& rollKey, InvoiceKind kind);

/// A number that a till took for a sheet which has not gone out yet. When the take's commit was cut off, whether the
/// roll gave it (`given`) is known only at the next take, by the counter standing at it.
struct HeldInvoiceNumber {
    QString roll;
    InvoiceKind kind = InvoiceKind::Duplicate;
    QString number;
    bool given = false;
};

/// The number for the till's next sheet: the one it holds, while the roll's counter stands at it, before a new one,
/// so that the counter stays with the paper. A new number is held from the take until the caller has it on paper
/// and resets `held`. Nothing when the range is used up or no roll has the key. A held number that the roll gave
/// and has given others past, on any roll or kind, is let go into `lapsed`, for the caller to record void; one
/// that a correction set the counter back below is given again.
/// A new number is in the books as void from the take's own commit, dated the till's day, until the sale that
/// carries it is stored or it goes back to the roll: a till that dies leaves its sheets void and the series whole.
std::optional<QString> takeSheetNumber(Context& context, const QString& rollKey, InvoiceKind kind,
                                       std::optional<HeldInvoiceNumber>& held, QStringList& lapsed);
/// Gives a held number back to its roll while nothing has been taken after it, and lets it go, its void with it.
/// False when the roll gave it and has given others since: it then goes into `lapsed`, as it stays void.
bool giveBackHeldNumber(Database& database, std::optional<HeldInvoiceNumber>& held, QStringList& lapsed);

/// The void that a take writes for a number the roll gives: a contract of the front desk under the number itself,
/// with the number and the void mark and nothing else.
Row givenVoid(Context& context, const QString& number);
bool isGivenVoid(const Row& contract);
/// Removes the voids that the takes of those numbers wrote, as a sale or a void of its own carries them now.
void clearGivenVoids(Database& database, const QStringList& numbers);
/// The invoice numbers that a contract carries: its list, or its one number.
QStringList invoiceNumbersOf(const Row& contract);

/// The numbers that the station's takes gave, noted in its folder before each take commits, until the till has stored
/// them or told of them: a till that died at any instant tells at its next start which of them it left void.
QStringList notedNumbers(const Context& context);
void forgetNotedNumbers(Context& context, const QStringList& numbers);
/// The sheet of the special printer that bears the number goes out: noted before its first byte, since a sheet cut
/// off on the way may be out all the same.
void noteSheetOut(Context& context, const QString& number);

struct NotedVoids {
    /// Noted, and void in the books since their take.
    QStringList numbers;
    /// Those of them whose sheet never went out: it waits blank in the special printer, which is past its number.
    QStringList blankSheets;
};
/// What the note holds, as it is cleared.
NotedVoids takeNotedVoids(Context& context);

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

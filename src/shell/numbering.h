#pragma once

#include "shell/context.h"
#include "shell/counters.h"

namespace kevra {

/// How one kind of record gets its numbers. A screen peeks on New and takes on Save, before the save's transaction.
struct Numbering {
    enum class Form {
        Running,    ///< R00001
        Typed,      ///< by the user
        Day,        ///< 2024030501, without the letter
        Month,      ///< R024030001
        ShortMonth, ///< R24030001
        ShortDay,   ///< R240305001
    };

    Form form = Form::Typed;
    QString letter;
    /// The field of the one-record counter table, or of the period table.
    Column counter;
    /// The documents' number field.
    Column key;
    NumbersInUse::Rule rule = NumbersInUse::Rule::FirstFree;

    bool isAutomatic() const { return form != Form::Typed; }
    bool followsDate() const { return isAutomatic() && form != Form::Running; }

    // Both pass over numbers in use, and throw Refusal when the range is used up; numbering above the highest
    // stored number peeks at the counter's next alone and catches up when it takes. Without a date they go by the
    // working date; typed numbering answers a blank.
    QString peek(Context& context, QDate date = {}) const;
    QString take(Context& context, QDate date = {}) const;

    /// The same counter, going on above the highest stored number instead of filling gaps.
    [[nodiscard]] Numbering aboveHighest() const;
};

Numbering customerNumbering(const Settings& settings);
Numbering supplierNumbering(const Settings& settings);
Numbering staffNumbering(const Settings& settings);
/// Always typed.
Numbering lessorNumbering(const Settings& settings);
Numbering middleClassNumbering(const Settings& settings);
Numbering subClassNumbering(const Settings& settings);

Numbering contractNumbering(const Settings& settings);
/// The cashier's contracts, whose months have two-digit years.
Numbering frontDeskContractNumbering(const Settings& settings);
/// A zero-tax sale's, whose dated numbers go by the month or, as the settings say, by the day.
Numbering zeroTaxContractNumbering(const Settings& settings);
Numbering issueNumbering(const Settings& settings);
Numbering returnNumbering(const Settings& settings);
Numbering depositNumbering(const Settings& settings);
Numbering receiptNumbering(const Settings& settings);
Numbering refundNumbering(const Settings& settings);

Numbering purchaseNumbering(const Settings& settings);
Numbering purchaseReturnNumbering(const Settings& settings);
Numbering paymentNumbering(const Settings& settings);

Numbering voucherNumbering(const Settings& settings);
Numbering stocktakingNumbering(const Settings& settings);
/// Always running.
Numbering invoiceRollNumbering(const Settings& settings);
Numbering phoneMessageNumbering(const Settings& settings);
Numbering toDoNumbering(const Settings& settings);

/// Inside the transaction that stores a new record: keeps the key from other workstations, and throws Refusal when
/// a row has it already.
void claimKey(Database& database, const Column& key, const Value& value);

} // namespace kevra

#pragma once

#include "stock/rules/posting.h"

namespace kevra {

/// What a receipt or a supplier payment enters into the income and expense cash book.
struct Voucher {
    enum class Side { Income, Expense };

    struct Line {
        Decimal amount;
        /// Any further fields of `cashi`: `{{cashi::rem, name}, {cashi::checkno, cheque}}`.
        Row details;
    };

    Side side = Side::Income;
    QString number;
    QDate date;
    /// The number of the document that posts it.
    QString source;
    /// The cash-book item of every line.
    QString item;
    Decimal total;
    std::vector<Line> lines;
};

/// Writes the voucher and its lines, each numbered 1, with the document that posts it. Answers its header.
Row saveDocument(Posting& posting, const Voucher& voucher);

} // namespace kevra

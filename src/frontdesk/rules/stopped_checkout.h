#pragma once

#include "frontdesk/rules/cashier_sale.h"

// What a checkout that stopped after its numbers went out leaves for the next one. The contract number and the
// invoice are on paper in the customer's hand: the retry of the same sale stores them, and anything else writes the
// invoice off as void, so that every number on paper is in the books.

namespace kevra {

class StoppedCheckout {
public:
    /// The sale as its numbers and invoice left it. `finished`: the invoice went out whole, or none was due.
    StoppedCheckout(const Sale& sale, bool finished);

    /// The contract number drawn, blank when none was.
    QString contract() const { return m_header[rent::tradeno]; }
    /// The invoice numbers taken, blank when none was.
    QString invoice() const { return m_header[rent::recpno]; }
    bool hasInvoice() const { return !invoice().isEmpty(); }

    /// Whether the sale is still the one that its invoice states: the same lines at the same prices, customer,
    /// invoice kind and tax number.
    bool states(const Sale& sale) const;
    /// Whether a retry of the sale stores what is on paper: the sale as it was, a number drawn and the invoice out
    /// whole, or none wanted now.
    bool servesRetryOf(const Sale& sale, bool wantsInvoice) const;
    /// Puts the contract number, the invoice and the date and time that they carry back into the sale.
    void restoreInto(Sale& sale) const;

    const Row& header() const { return m_header; }

private:
    Row m_header;
    Rows m_lines;
    TaxKind m_kind;
    bool m_finished;
};

/// Records the invoice of a sale that was never stored as void, the way the invoice void records one: a contract of
/// the front desk under the number printed on it, with the invoice numbers and the void mark and nothing else, so
/// that it owes nothing and moves nothing. A contract stored under that number already keeps its own. Answers the
/// contract number that carries the void.
QString writeOffInvoice(Context& context, const Row& sold);

} // namespace kevra

#pragma once

#include "shell/numbering.h"
#include "store/lines.h"

#include <QRandomGenerator>

namespace kevra {

struct DocumentKind;

/// A document as it stands on a screen before the save.
struct Slip {
    const DocumentKind* kind;
    Row header;
    std::optional<Lines> lines;
    std::optional<Lines> instalments;

    QString number() const;
};

/// One kind of document and its posting rules.
struct DocumentKind {
    Column key;
    /// Null for a document without lines.
    const View* lines;
    /// The figure of a line, or else of the header, that an edit may change.
    Column figure;
    Numbering (*numbering)(const Settings&);
    Row (*save)(Context&, const Slip&);
    void (*erase)(Context&, const Row& header);
};

extern const DocumentKind Contracts, Issues, Returns, Deposits, Refunds, Receipts, GoodsReceived, GoodsSentBack,
    Payments;
const std::vector<const DocumentKind*>& documentKinds();

/// Writes believable documents, dated by the context's clock, through the real rules.
class Clerk {
public:
    Clerk(Context& context, quint32 seed) : m_context(context), m_random(seed) {}

    Slip contract(const Row& customer, const Rows& items);
    void splitIntoInstalments(Slip& contract, int parts);
    Slip issueOf(const Row& contract);
    Slip returnOf(const Row& issue);
    Slip depositOn(const Row& contract);
    Slip refundOf(const Row& deposit);
    /// For that share, in per cent, of what is still owed.
    Slip receiptFor(const Rows& contracts, int percent = 100);
    Slip purchase(const Row& supplier, const Rows& items);
    Slip purchaseReturnOf(const Row& purchase);
    Slip paymentFor(const Row& purchase);

    /// A stored document, ready to be edited.
    Slip read(const DocumentKind& kind, const Row& header);
    void takeNumber(Slip& slip);
    /// Takes a number where it has none yet, and answers the stored header.
    Row post(Slip slip);

    /// Both ends included.
    int between(int least, int most) { return m_random.bounded(least, most + 1); }
    bool chance(int percent) { return between(1, 100) <= percent; }
    template <class List>
    auto oneOf(const List& list)
    {
        return list[between(0, int(std::size(list)) - 1)];
    }
    /// All different.
    Rows someOf(const Rows& rows, int count);
    int onHand(const QString& store, const QString& item) const;

private:
    Slip blank(const DocumentKind& kind) const;
    QString storeFor(const Rows& items, const std::vector<int>& counts);

    Context& m_context;
    QRandomGenerator m_random;
};

} // namespace kevra

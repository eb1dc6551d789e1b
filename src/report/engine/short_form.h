#pragma once

#include "report/engine/statement.h"

namespace kevra {

/// What a listing or a document says of itself; the house style does the rest.
struct ShortForm {
    enum class Kind { Listing, Document };

    /// A caption and its value: a column, a header field, a total or a remark.
    struct Item {
        QString caption;
        Element value;
        double width = 1; ///< Of a column: its share of the line. Of a field: the places that it spans.
        QString total;    ///< Of a column: the expression beneath it.
    };
    struct Line {
        std::vector<Item> columns;
        QString when;
        int line = 0;
    };
    /// One for each of Layout::groups.
    struct GroupTexts {
        QString head;
        QString subtotal = "小計";
        bool hasSubtotal = true;
        bool isEach = false; ///< Each of its groups is a listing or document of its own.
    };

    Kind kind = Kind::Listing;
    int line = 0;
    QString title;
    Element subtitle;
    std::optional<int> fieldsAcross;
    std::vector<Item> fields;
    std::vector<Line> lines{1};
    std::vector<GroupTexts> groups;
    std::vector<Item> totals;
    std::vector<Item> remarks;
    QStringList signatures;
    int signaturesLine = 0;
    QString folio = "頁次 {page} / {pages}"; ///< What the page foot counts on each page.
    QString grandTotal;                      ///< The label of the grand total, when not the house style's.

    /// False for a statement that is none of the short form's. Groups go into the layout as well.
    bool read(const Statement& statement, Layout& layout);
};

Group readGroup(const Statement& statement, Options& options);

} // namespace kevra

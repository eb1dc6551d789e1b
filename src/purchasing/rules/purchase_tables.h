#pragma once

#include "schema/tables.h"

namespace kevra {

/// Goods received and goods sent back have the same fields under the same names. Code that serves both reads rows
/// through the fields of `inp` and `ipitem`, and asks here for the columns of a query.
struct PurchaseTables {
    const Table& headers;
    const Table& lines;
    const char* blankNumber;

    template <class T>
    Field<T> inHeader(const Field<T>& field) const
    {
        return {headers.namesake(field)};
    }
    template <class T>
    Field<T> inLine(const Field<T>& field) const
    {
        return {lines.namesake(field)};
    }
    Field<QString> number() const { return inHeader(inp::tradeno); }
};

inline constexpr PurchaseTables Purchases{inp::table, ipitem::table, "進貨單號無法為空白,故不可存檔"};
inline constexpr PurchaseTables PurchaseReturns{inpback::table, ibitem::table, "進貨退回單號無法為空白,故不可存檔"};

} // namespace kevra

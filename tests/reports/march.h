#pragma once

#include "schema/tables.h"
#include "shell/context.h"

namespace kevra {

inline QDate march(int day)
{
    return {2024, 3, day};
}

/// One month of business, posted by the rules, and the clock set to its last day. Quantities have one decimal, prices
/// two and amounts none; statistics are without tax.
///
///     contract customer staff dept kind  period      lines (pricing quantity × price, to issue)     total
///     R1       C1       E1    D1   K1    3/3–3/10    A 4.5 天 × 100, 5;  A1 2 月 × 50, 2            578, tax added
///     R2       C12      E12   D2   K2    3/6–4/30    A 3 天 × 35, 3;  A 1 月 × 10, 1                115, tax included
///     R3       C2       E1    D1         3/8–3/20    A 2 天 × 5, 1                                  US$10 at 30
///     R4       C1       E1    D1         3/9         B 1 台 × 1000, 1                               1050, a buy-out
///
/// Issued: O1 all of R1, of which 2 A and 2 A1 came back; O2 three A of R2; O3 the buy-out.
/// Bought: 10 A and 20 A1 at 100 from S1, of which 3 A1 went back; 5 B at US$12.34 from S2. Z was never in stock.
/// Received: 500 on R1 and 50 on R4 with V1; a deposit of 1000, of which 800 was refunded.
void doMarchBusiness(Context& context);

} // namespace kevra

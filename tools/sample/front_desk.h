#pragma once

#include "frontdesk/rules/cashier_sale.h"
#include "sample/masters.h"

#include <functional>

namespace kevra {

/// The counter's till: sales rung up, paid and stored through the cashier's own rules, invoiced from the roll in use.
class FrontDesk {
public:
    /// `later` hands work to a day ahead, such as the return of goods rented out.
    FrontDesk(Context& context, Clerk& clerk, const Masters& masters,
              std::function<void(int days, std::function<void()>)> later);

    /// The settings a front desk works with, the shifts, and the catalogue pages of the touch screen.
    void setUp(const Rows& staff);
    /// A new roll when an invoice period begins.
    void openDay();
    /// That many sales, spread over the day's two shifts.
    void sell(int count);
    /// Sales parked at the day's end, for the recall list.
    void holdSome(int count);

private:
    /// A sale of one to three items that the store has on its shelves; without lines when it has none of them.
    Sale ringUp(const QString& shift);
    void pay(Sale& sale);
    void checkOut(Sale& sale);
    void at(QTime time);

    Context& m_context;
    Clerk& m_clerk;
    const Masters& m_masters;
    std::function<void(int, std::function<void()>)> m_later;
    Rows m_staff;
    int m_rolls = 0;
    int m_sales = 0;
};

} // namespace kevra

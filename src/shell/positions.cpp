#include "shell/positions.h"

#include <initializer_list>
#include <vector>

namespace kevra {

namespace {

using Section = std::initializer_list<const Position*>;

// One list a section of the header, in its order.
const Section Shell = {};
const Section BackOffice = {};
const Section Invoices = {};
const Section Cashier = {};
const Section Cheques = {&pos::closingDate, &pos::chequeQuantityDecimals, &pos::chequePriceDecimals,
                         &pos::chequeAmountDecimals};
const Section StockAndCash = {};
const Section Calls = {};
const Section Messaging = {};
const Section Serials = {};
const Section Touch = {};

} // namespace

std::span<const Position* const> allPositions()
{
    static const std::vector<const Position*> all = [] {
        std::vector<const Position*> gathered;
        for (const Section& section :
             {Shell, BackOffice, Invoices, Cashier, Cheques, StockAndCash, Calls, Messaging, Serials, Touch})
            gathered.insert(gathered.end(), section.begin(), section.end());
        return gathered;
    }();
    return all;
}

} // namespace kevra

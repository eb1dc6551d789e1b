/*
 * Stops an action while a number that it needs is still blank.
 */
#include "receivables/screens/money_screen.h"

namespace kevra {

void MoneyScreen::requireNumber(const Column& number, const Column& numberBox)
{
    if (!record().value(number).isEmpty())
        return;
    // The focus is moved first, because the throw ends the method.
    focusOn(numberBox);
    throw Refusal("請輸入單號");
}

} // namespace kevra

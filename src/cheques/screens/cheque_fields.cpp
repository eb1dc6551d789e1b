/*
 * Supplies the account combo and the test for a real choice that the cheque windows share.
 */
#include "cheques/screens/cheque_fields.h"

namespace kevra {

Entry accountList(const QString& caption, const Column& code)
{
    const Query accounts =
        from(account::table).select({account::accno, account::accname, account::bkaccno}).orderBy({account::accno});
    return combo(caption, code, accounts).width(10);
}

std::optional<QString> chosenCode(const std::optional<Choice>& choice)
{
    // The key NOSHOW counts as no choice, just like a blank one.
    if (!choice || isBlank(choice->key) || choice->key.trimmed() == "NOSHOW")
        return std::nullopt;
    return choice->key;
}

} // namespace kevra

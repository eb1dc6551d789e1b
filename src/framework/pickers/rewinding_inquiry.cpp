/*
 * Turns the result of an inquiry window into a plain key, dropping the row that came with it.
 */
#include "framework/pickers/rewinding_inquiry.h"

namespace kevra {

std::optional<QString> inquireOrRewind(const Opening& opening, Inquiry inquiry)
{
    inquiry.answersBlankWithoutChoice = true;
    const std::optional<Choice> choice = InquiryWindow(opening, inquiry).run();
    return choice ? std::optional(choice->key) : std::nullopt;
}

} // namespace kevra

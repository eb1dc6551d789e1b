#include "framework/pickers/rewinding_inquiry.h"

namespace kevra {

std::optional<QString> inquireOrRewind(const Opening& opening, Inquiry inquiry)
{
    std::optional<QString> withoutChoice;
    inquiry.find = [&withoutChoice, find = inquiry.find](Screen& screen, const Row& criteria) {
        const Query found = find(screen, criteria);
        withoutChoice.emplace();
        return found;
    };
    const std::optional<Choice> choice = InquiryWindow(opening, inquiry).run();
    return choice ? choice->key : withoutChoice;
}

} // namespace kevra

#pragma once

#include "framework/pickers/pickers.h"

namespace kevra {

/// `lookphrase`: the phrases filed under a title that begins with one of its arguments, or under "COMMDATA".
class PhraseList : public ListWindow {
public:
    explicit PhraseList(const Opening& opening);
};

} // namespace kevra

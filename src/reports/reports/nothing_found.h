#pragma once

#include "base/error.h"

namespace kevra {

// Each report has its own way of saying that it found nothing.

inline Refusal noSuchData()
{
    return Refusal("無此資料", Refusal::Tone::Stop);
}

inline Refusal noData()
{
    return Refusal("無資料");
}

inline Refusal nothingFound()
{
    return Refusal("查無資料");
}

} // namespace kevra

#pragma once

#include "base/error.h"

#include <functional>

namespace kevra {

/// The message with which the work is refused; empty when it is not.
inline QString refusalOf(const std::function<void()>& work)
{
    try {
        work();
    } catch (const Refusal& refusal) {
        return refusal.message();
    }
    return {};
}

} // namespace kevra

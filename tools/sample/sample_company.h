#pragma once

#include "shell/context.h"

namespace kevra {

struct SampleSize {
    int customers;
    int items;
    int contracts;
    int purchases;
    int days;
};

inline constexpr SampleSize SmallCompany{40, 30, 90, 20, 150};
inline constexpr SampleSize LargeCompany{50'000, 20'000, 90'000, 20'000, 2000};

/// Fills an empty installation with a company and its business up to the working date. The same seed and date give
/// the same data. `progress` counts days.
void writeSampleCompany(Context& context, const SampleSize& size, quint32 seed = 1,
                        const std::function<void(int, int)>& progress = {});

} // namespace kevra

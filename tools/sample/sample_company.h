#pragma once

#include "shell/context.h"

namespace kevra {

struct SampleSize {
    int customers;
    int items;
    int contracts;
    int purchases;
    int days;
    int frontDeskSales = 0;
    /// Three to a purchase, on every so many purchases.
    int serials = 0;
    /// Received ones; half as many are issued.
    int cheques = 14;
};

inline constexpr SampleSize SmallCompany{40, 30, 90, 20, 150, 300, 15, 14};
inline constexpr SampleSize LargeCompany{50'000, 20'000, 90'000, 20'000, 2000, 200'000, 30'000, 12'000};

/// Fills an empty installation with a company and its business up to the working date. The same seed and date give
/// the same data. `progress` counts days.
void writeSampleCompany(Context& context, const SampleSize& size, quint32 seed = 1,
                        const std::function<void(int, int)>& progress = {});

} // namespace kevra

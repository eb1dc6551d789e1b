#pragma once

#include "framework/pickers/pickers.h"

namespace kevra {

/// The query window `goodsfmt`.
Inquiry itemInquiry();

} // namespace kevra

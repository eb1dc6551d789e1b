#pragma once

#include "framework/pickers/pickers.h"

namespace kevra {

/// The query window `ctmsfmt`.
Inquiry customerInquiry();

} // namespace kevra

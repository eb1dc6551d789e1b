#pragma once

#include "shell/context.h"

namespace kevra {

inline constexpr char GroupNotSaved[] = "存檔不成功，請確認[貨組代號]-[尺寸]總長度是否超過20字元";

/// Adds a copy of `shared` for each size, separated by commas or line breaks, whose code is not in use yet. All or
/// none: a code that is too long refuses the whole group. Answers how many were added.
int createItemGroup(Context& context, const QString& group, const QString& sizes, const Row& shared);

} // namespace kevra

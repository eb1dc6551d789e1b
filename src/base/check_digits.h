#pragma once

#include <QString>

namespace kevra {

enum class IdKind {
    Company,  ///< the unified business number, 統一編號
    Personal, ///< the personal identity number, 身分證字號
};

/// Whether the check digit is right. Blanks around the number are ignored; what is not a digit counts as 0.
bool chkid(IdKind kind, const QString& number);

} // namespace kevra

#pragma once

#include <QString>

#include <functional>

namespace kevra {

// Repairs of `.dbf` and memo files whose header no longer agrees with their length. They work on the raw bytes.

namespace repair {
inline constexpr int NoFileChosen = -1;
inline constexpr int FileNotFound = -2; ///< fixTable() answers this for any file that it cannot open
inline constexpr int AccessDenied = -5;
inline constexpr int TooShort = -11;
inline constexpr int UnknownType = -12;
inline constexpr int BadHeader = -13; ///< its own length, or a record length of 0
} // namespace repair

/// 0 when the record count is right, the file's type byte when it was rewritten, else one of the failures.
int ufixdbf(const QString& path);
/// Points the memo file's next free block behind its last, even partly used, block. 0, or one of the failures.
int ufixfpt(const QString& path);

enum class RepairStep { CheckingType, CountRepaired, CountSound };

/// Repairs the type byte and the record count. Answers the number of repairs, or one of the failures.
/// With `keepCopy` the file is first copied to `.FIX`, and a copy that fails throws.
int fixTable(
    const QString& path, bool keepCopy = false, const std::function<void(RepairStep)>& onStep = [](auto) {});

} // namespace kevra

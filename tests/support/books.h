#pragma once

#include "store/database.h"

#include <gtest/gtest.h>

namespace kevra {

/// Holds every running total against the documents behind it, in SQL that shares nothing with the postings.
/// A failure names each broken rule and the first rows that break it.
///
/// Stock counts only when a document brought it in: a fixture that sets `goods.quantity` by hand does not balance.
testing::AssertionResult booksBalance(Database& database);

} // namespace kevra

#pragma once

#include "schema/tables.h"

/// The fields in which windows ask for items, beside those that they share with `goods`.
namespace kevra::itemCriteria {

inline constexpr auto firstCode = goods::goodno.as("cbgoodno");
inline constexpr auto lastCode = goods::goodno.as("cegoodno");
inline constexpr auto firstClass = goods::kindno.as("cbkindno");
inline constexpr auto lastClass = goods::kindno.as("cekindno");
inline constexpr auto customersCode = textField("ctmgno", 25);
inline constexpr auto suppliersCode = sqitem::sgoodno.as("sgoodno1");

} // namespace kevra::itemCriteria

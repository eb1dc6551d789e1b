#pragma once

#include "catalogue/rules/catalogue_settings.h"
#include "framework/forms/layout.h"

// The fields that several windows of the catalogue share.

namespace kevra {

/// The code of a stored item, with its seek window.
Entry itemKey(const QString& caption, const Column& column);
/// `firstCode` and `lastCode` of the item criteria.
Item itemRange(const QString& caption = "品項代號 從", RangeStart start = RangeStart::Lowest);

/// Whether a lower class can be picked before the one above it is filled in.
enum class UpperClass { Required, Optional };

/// `kindno`, `mkindno` and `skindno`, each with its pick list.
struct ClassFields {
    explicit ClassFields(UpperClass upper);

    Entry top;
    Entry middle;
    Entry sub;
};

/// The code range above the three classes: the criteria of every print of items.
Items itemSelection(RangeStart start);

/// Hidden from a user who may not see costs.
Entry costField(const QString& caption, const Column& column, Mask mask = Mask::Price);
Entry pricingUnit();
/// Takes any code, also one that no supplier has.
Entry mainSupplier();
Entry mainSupplierName();

/// Their boxes, so many to a row.
Form userFieldForm(const std::vector<UserField>& fields, int across);

} // namespace kevra

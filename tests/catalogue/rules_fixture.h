/*
 * Prepares what the catalogue tests share: an engine-backed database filled with the catalogue, a
 * criteria row with harmless defaults, and a matcher for the text of an Error. A test passes
 * criteria() just the fields it cares about.
 */
#pragma once

#include "catalogue/items.h"
#include "catalogue/rules/barcode/barcode_labels.h"
#include "catalogue/rules/item_criteria.h"
#include "shell/context.h"
#include "support/engines.h"

namespace kevra {

using Fields = std::initializer_list<std::pair<Column, Value>>;

/// Every criterion of every window: all codes, one label each, and otherwise blank.
inline Row criteria(Fields fields = {})
{
    using namespace itemCriteria;
    Row row = Row(goods::table).put(lastCode, "ZZ").put(barcodeCriteria::count, 1);
    for (const auto& blank :
         {firstCode, firstClass, lastClass, customersCode, suppliersCode, ctm::ctmno, barcodeCriteria::purchase})
        row.put(blank, "");
    // The caller's fields go in last, so they replace the defaults above.
    for (const auto& [field, value] : fields)
        row.setValue(field, value);
    return row;
}

inline auto failsWith(const std::string& text)
{
    return testing::ThrowsMessage<Error>(testing::HasSubstr(text));
}

class CatalogueFixture : public EngineTest {
protected:
    Database& open()
    {
        Database& database = openData(context);
        addCatalogue(database);
        return database;
    }

    Context context{scratch.folder()};
    // Initialised through open(), which uses context, so it must stay declared after it.
    Database& database = open();
};

} // namespace kevra

#pragma once

#include "framework/designer/layout_draft.h"
#include "framework/designer/property.h"
#include "framework/forms/layout.h"

#include <QTabWidget>

namespace kevra {

/// The fields of the selection, the band and the page. They stand in the screen's record; typing changes the draft,
/// a figure once its field is left.
class PropertyPanel : public QTabWidget {
public:
    PropertyPanel(Screen& screen, LayoutDraft& draft);

private:
    void addPage(const QString& title, const Properties& properties, const Item& heading);
    Entry bound(const Property& property);
    /// Reads the draft into every field but the one being typed in, whose text may not be a whole value yet.
    void load();
    /// A length typed below the least its part may be, which the design would otherwise raise unseen.
    void refuseBelowLeast(const Property& property, const Value& typed) const;
    void followSelection();

    Screen& m_screen;
    LayoutDraft& m_draft;
    Properties m_properties;
    std::optional<Column> m_typedIn;
    /// A figure typed into its field and not yet let through by leaving it.
    std::optional<Column> m_unchecked;
    std::pair<int, std::vector<Spot>> m_selection;
};

} // namespace kevra

#pragma once

#include "report/engine/layout.h"

#include <QTreeWidget>

namespace kevra {

/// The names that a layout can print, each beside a value of it. They can be dragged.
class FieldList : public QTreeWidget {
public:
    FieldList(const Report& report, const Layout& layout, const ReportStyle& style);

    /// A text that prints the current name; nothing on a heading.
    std::optional<Element> currentElement(const Font& font) const;
    /// The first field of the rows.
    QString firstField() const { return m_firstField; }

private:
    QTreeWidgetItem* addSection(const QString& title);
    void addValues(const QString& title, const Row& row, const ReportStyle& style);

    QString m_firstField;
};

} // namespace kevra

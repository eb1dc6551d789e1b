#pragma once

#include "report/engine/formula.h"
#include "report/engine/report.h"

#include <QHash>

#include <optional>

namespace kevra {

/// What the names in a report's expressions stand for. The report and the style must outlive every formula.
class Names {
public:
    Names(const Report& report, const ReportStyle& style);

    void define(const QString& name, Formula formula);
    /// In this order: a definition, a field, a named value, a value of the style, a name of the engine.
    /// Throws for an unknown name, unless there is no row to tell what the fields are.
    Formula find(const QString& name);
    /// Whether a formula found so far reads the number of pages.
    bool needsPageCount() const { return m_needsPageCount; }

    const ReportStyle& style() const { return m_style; }
    int rowCount() const { return int(m_report.rows.size()); }

private:
    std::optional<Formula> field(const QString& name, const Value& otherwise) const;
    std::optional<Formula> builtIn(const QString& name);

    const Report& m_report;
    const ReportStyle& m_style;
    QHash<QString, Formula> m_definitions;
    std::vector<const Row*> m_shapes; // one row of each set of columns
    std::vector<int> m_shapeOfRow;
    bool m_needsPageCount = false;
};

} // namespace kevra

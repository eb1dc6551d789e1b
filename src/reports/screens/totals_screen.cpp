/*
 * Prints with `criterion::allColumns` on for an export or when a layout comes from the user's
 * folder, and off otherwise. Outside of an output the flag stays true.
 */
#include "reports/screens/totals_screen.h"

#include "report/engine/layout.h"
#include "reports/reports/first_rows.h"

#include <QScopeGuard>

namespace kevra {

using criterion::allColumns;

TotalsScreen::TotalsScreen(const Opening& opening, const ReportForm& form, QStringList layouts)
    : ReportScreen(opening, form), m_layouts(std::move(layouts))
{
    // The layout designer asks for the rows without any output.
    record().put(allColumns, true);
}

void TotalsScreen::output(Output to, PageRange pages)
{
    record().set(allColumns, to == Output::Export || hasOwnLayout());
    // The guard also runs when the output throws, so a failed print cannot leave the flag off.
    const auto restore = qScopeGuard([this] { record().set(allColumns, true); });
    ReportScreen::output(to, pages);
}

bool TotalsScreen::hasOwnLayout()
{
    // One layout whose path changes with the configured folder is enough.
    const QString folder = reportStyle(context()).layoutFolder;
    return std::ranges::any_of(m_layouts,
                               [&](const QString& name) { return layoutPath(name, folder) != layoutPath(name, {}); });
}

} // namespace kevra

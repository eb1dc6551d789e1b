#pragma once

#include "framework/screens.h"

namespace kevra {

/// How a movement line points at the line it comes from.
struct SourceLink {
    /// The source's number, in a movement line.
    Column document;
    /// The same number, in the source lines.
    Column sourceDocument;
    /// The query for one line's source, by which it is remembered.
    Query (*one)(const Row& line);
    bool (*matches)(const Row& source, const Row& line);
};

/// The source of a line in the grid, or an empty row. The sources of all the grid's lines are read in one query when
/// the first is wanted; the first match in stored order counts, as it does for the rules.
Row shownSource(Screen& screen, const Row& line, const SourceLink& link);

/// What the issue screen and the return screen have alike.
class MovementScreen : public RecordScreen {
protected:
    MovementScreen(const Opening& opening, RecordKind kind, const View& lines);

    /// Asks first when the first line holds an item.
    virtual bool mayReplaceLines() const;
    /// The start of bringing in a customer's lines: empties the grid and lets the user tick some of what `find` gives
    /// for the customer. Nothing when it came to no choice.
    std::optional<Rows> chooseCustomerLines(Rows (*find)(Database&, const QString&), const QString& window,
                                            const QString& noneMessage);

    Lines& m_lines;

private:
    void startNew() override;
    bool continuesAfterSave(bool wasNew) override;
    void reportFailedSave(const QString& code, const QString& reason) override;
    bool confirmDelete() override;
    void reportFailedDelete(const QString& reason) override;

    Column m_customer;
};

} // namespace kevra

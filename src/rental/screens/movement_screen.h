#pragma once

#include "framework/screens.h"

namespace kevra {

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

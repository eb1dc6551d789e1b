#pragma once

#include "framework/forms/record_screen.h"
#include "purchasing/rules/purchase_settings.h"
#include "schema/tables.h"

namespace kevra {

/// What goods received, purchase returns and payments have in common: their questions and messages, and the currency
/// that a new one starts with.
class PurchasingScreen : public RecordScreen {
protected:
    using RecordScreen::RecordScreen;

    void startNew() override { record().set(inp::curtype, settings().localCurrency()).set(inp::exrate, 1); }
    bool continuesAfterSave(bool wasNew) override { return wasNew && confirm("存檔完成,是否繼續"); }
    void reportFailedSave(const QString&, const QString& reason) override { reportFailedDelete(reason); }
    bool confirmDelete() override { return confirm(ConfirmDeleteRecord); }
    void reportFailedDelete(const QString& reason) override { msgbox(failureKind(), "存檔不成功,請重存!", reason); }

    virtual MessageKind failureKind() const { return MessageKind::Information; }
};

} // namespace kevra

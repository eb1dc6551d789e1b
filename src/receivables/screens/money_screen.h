#pragma once

#include "framework/screens.h"

namespace kevra {

inline constexpr char SaveFailed[] = "存檔不成功,請重存!";

/// What the screens of receipts, deposits and refunds say alike.
class MoneyScreen : public RecordScreen {
protected:
    using RecordScreen::RecordScreen;

    /// Refuses, with the focus in the number box, while this number of the record is blank.
    void requireNumber(const Column& number, const Column& numberBox);

    bool continuesAfterSave(bool wasNew) override { return wasNew && confirm("存檔完成,是否繼續"); }
    bool confirmDelete() override { return confirm("確定刪除本筆資料?"); }
    void reportFailedSave(const QString&, const QString& reason) override { reportFailedDelete(reason); }
    void reportFailedDelete(const QString& reason) override { msgbox(MessageKind::Information, SaveFailed, reason); }
};

} // namespace kevra

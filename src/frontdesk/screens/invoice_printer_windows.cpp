/*
 * Provides two small windows about the invoice printer: one lists what to try when it is not
 * ready, the other runs a detection and hands the resulting code to its caller. The hints only
 * close, while the detection window answers with a number as text, whichever of its buttons is
 * used.
 */
#include "framework/screens.h"
#include "framework/touch/touch_key.h"
#include "frontdesk/rules/invoice_printer.h"
#include "frontdesk/screens/screens.h"

#include <QLabel>
#include <QShortcut>

namespace kevra {

namespace {

// The label is made without a parent; callers place it in a window's body straight away.
QLabel* heading(const QString& text)
{
    auto* label = new QLabel(text);
    label->setFont(TouchKey::scaled(label->font(), 1.4));
    return label;
}

/// `errorhint`: what to try when the invoice printer is not ready.
class InvoicePrinterHints : public Screen {
public:
    explicit InvoicePrinterHints(const Opening& opening) : Screen(opening)
    {
        setTitle("錯誤提示視窗");
        auto* lines = new QLabel(QStringList{"[1]首先請關閉發票機,並離開點餐系統", "[2]將連接線USB/RS232,重新連接",
                                             "[3]開啟發票機,並檢查是否有錯誤燈", "[4]若有錯誤燈,請先行排除",
                                             "[5]結帳前錢櫃,請先行關起來", "[6]以上排除後,再進入點餐系統操作",
                                             "(PORT號若有變更請再檢查參數)"}
                                     .join('\n'));
        lines->setFont(TouchKey::scaled(lines->font(), 1.15));
        setBody(Stack{Item(heading("發票機簡易障礙排除")), Item(lines),
                      Strip{stretch, Item(TouchKey::pictured("dialog-close", "關閉", [this] { dismiss(); }))}});
        new QShortcut(Qt::Key_Escape, this, [this] { dismiss(); });
    }
};

/// `checkrecp`: which code a ready printer on the port in its argument answers.
class InvoicePrinterDetection : public Screen {
public:
    // Closing by button or Escape answers "0" instead of nothing, so the caller has a code to read
    // in these cases too.
    explicit InvoicePrinterDetection(const Opening& opening) : Screen(opening)
    {
        setTitle("發票機機碼偵測視窗");
        setBody(Stack{Item(heading("執行前請先確定發票機可正常列印")),
                      Strip{stretch, scmdbtn("檢查", [this] { check(); }).icon("document-print"),
                            Item(TouchKey::pictured("dialog-close", "關閉", [this] { answer({"0"}); }))}});
        new QShortcut(Qt::Key_Escape, this, [this] { answer({"0"}); });
    }

private:
    // The opener passes the port as the first argument. The window closes with the result after
    // one check, so another check means opening it again.
    void check() { answer({QString::number(detectInvoicePrinter(context(), argument(0).number().toInt()))}); }
};

} // namespace

void registerInvoicePrinterWindows(Registry& registry)
{
    registry.add<InvoicePrinterHints>("errorhint").modal();
    registry.add<InvoicePrinterDetection>("checkrecp").modal();
}

} // namespace kevra

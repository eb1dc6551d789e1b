#include "catalogue/rules/barcode/barcode_libraries.h"

#include "platform/vendor_library.h"

namespace kevra {

namespace {

using Arguments = std::vector<VendorLibrary::Argument>;

constexpr char ChineseFont[] = "細明體";

/// An open printer, which is closed however the print ends.
class Port {
public:
    enum class Success { Zero, Positive };

    Port(const Context& context, BarcodeService service, Success success)
        : m_library(context.home.path(printerLibraryOf(service)->file)), m_success(success)
    {
    }

    void call(const QString& function, const Arguments& arguments = {})
    {
        const int result = m_library.call(function, arguments);
        if (m_success == Success::Zero ? result != 0 : result <= 0)
            throw Error(QString("條碼機列印失敗,請檢查條碼機(%1 傳回 %2)").arg(function, QString::number(result)));
    }

    void closeAfter(const QString& close, const std::function<void()>& work)
    {
        try {
            work();
        } catch (const Error&) {
            m_library.call(close);
            throw;
        }
        m_library.call(close);
    }

private:
    VendorLibrary m_library;
    Success m_success;
};

QString priceLine(const BarcodeLabel& label)
{
    return "售價" + label.price;
}

void argoxLabel(Port& port, const BarcodeLabel& label)
{
    constexpr int Code39 = 'A';
    port.call("A_Prn_Text_TrueType_W", {60, 62, 25, 11, "Arial", 1, 10, 0, 0, 0, "AB1", priceLine(label), 1});
    port.call("A_Prn_Text_TrueType", {8, 9, 25, "Arial", 1, 10, 0, 0, 0, "AB2", label.code, 1});
    port.call("A_Prn_Text_TrueType", {8, 1, 20, "Arial", 1, 10, 0, 0, 0, "AB3", label.name, 1});
    port.call("A_Prn_Barcode", {10, 22, 1, Code39, 2, 6, 30, int('N'), 0, label.barcode});
    port.call("A_Print_Out", {1, 1, label.count, 1});
}

void godexLabel(Port& port, const BarcodeLabel& label)
{
    // 50 × 30 mm with a gap of 3, thermal transfer
    port.call("beginjob", {30, 5, 2, 0, 3, 0});
    for (const char* setUp :
         {"^Q30,3", "^W50", "^H10", "^S4", "^AT", "^C1", "^R0", "~Q+0", "^O0", "^D0", "^E12", "~R200", "^L"})
        port.call("sendcommand", {setUp});
    port.call("sendcommand", {"^P" + QString::number(label.count)});
    port.call("sendcommand", {"BA,24,126,2,4,58,0,1," + label.barcode});
    port.call("ecTextOut", {26, 94, 28, ChineseFont, label.name});
    port.call("ecTextOut", {24, 60, 28, ChineseFont, label.code});
    port.call("ecTextOut", {218, 26, 28, ChineseFont, priceLine(label)});
    port.call("sendcommand", {"E"});
    port.call("endjob");
}

void tscLabel(Port& port, const BarcodeLabel& label)
{
    port.call("setup", {"50", "30", "2", "10", "0", "0", "0"});
    port.call("clearbuffer");
    port.call("barcode", {"24", "126", "39", "80", "1", "0", "2", "4", label.barcode});
    port.call("windowsfont", {26, 96, 50, 0, 0, 0, ChineseFont, label.name});
    port.call("windowsfont", {24, 60, 50, 0, 0, 0, ChineseFont, label.code});
    port.call("windowsfont", {218, 26, 50, 0, 0, 0, ChineseFont, priceLine(label)});
    port.call("printlabel", {"1", QString::number(label.count)});
}

void printOnNamedPrinter(const Context& context, BarcodeService service, const BarcodeLabels& labels,
                         void (*print)(Port&, const BarcodeLabel&))
{
    const QString printer = BarcodeSettings(context.settings).printerName;
    if (printer.isEmpty())
        throw Refusal("參數設定之條碼機名稱位設定!", Refusal::Tone::Stop);
    Port port(context, service, Port::Success::Positive);
    port.closeAfter("closeport", [&] {
        port.call("openport", {printer});
        for (const BarcodeLabel& label : labels)
            print(port, label);
    });
}

} // namespace

std::optional<PrinterLibrary> printerLibraryOf(BarcodeService service)
{
    switch (service) {
    case BarcodeService::Argox:
        return {{"WINPPLA.DLL",
                 {"A_CreatePrn", "A_Set_Darkness", "A_Prn_Text_TrueType_W", "A_Prn_Text_TrueType", "A_Prn_Barcode",
                  "A_Print_Out", "A_ClosePrn"}}};
    case BarcodeService::Godex:
        return {{"ezweb.dll", {"openport", "beginjob", "sendcommand", "ecTextOut", "endjob", "closeport"}}};
    case BarcodeService::Tsc:
        return {
            {"tsclib.dll", {"openport", "setup", "clearbuffer", "barcode", "windowsfont", "printlabel", "closeport"}}};
    default:
        return std::nullopt;
    }
}

void printWithArgox(const Context& context, const BarcodeLabels& labels)
{
    Port port(context, BarcodeService::Argox, Port::Success::Zero);
    port.closeAfter("A_ClosePrn", [&] {
        port.call("A_CreatePrn", {1, "bacode.prn"});
        port.call("A_Set_Darkness", {10});
        for (const BarcodeLabel& label : labels)
            argoxLabel(port, label);
    });
}

void printWithGodex(const Context& context, const BarcodeLabels& labels)
{
    printOnNamedPrinter(context, BarcodeService::Godex, labels, godexLabel);
}

void printWithTsc(const Context& context, const BarcodeLabels& labels)
{
    printOnNamedPrinter(context, BarcodeService::Tsc, labels, tscLabel);
}

} // namespace kevra

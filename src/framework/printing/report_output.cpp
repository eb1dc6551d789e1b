#include "framework/printing/report_output.h"

#include "framework/printing/preview_window.h"

namespace kevra {

ReportStyle reportStyle(const Context& context)
{
    const Settings& settings = context.settings;
    Row values{{dateField("_xtoday"), context.today()}, {textField("_xnowuser"), context.user.id}};
    for (const char* name : {setting::title, setting::address, setting::tel, setting::fax, setting::mail, setting::web,
                             setting::englishTitle, setting::englishAddress1, setting::englishAddress2})
        values.put(textField(name), settings.value(name));
    const Decimals decimals = settings.decimals();
    return {context.home.path("rpt"),
            settings.dateFormat(),
            decimals.quantity,
            decimals.price,
            decimals.amount,
            values,
            [home = context.home](const QString& path) { return home.path(path); }};
}

void xReport2(Screen& screen, Output, const Report& report, PageRange)
{
    PreviewWindow(screen.satellite("preview"), render(report, reportStyle(screen.context()))).run();
}

} // namespace kevra

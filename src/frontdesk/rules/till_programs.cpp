#include "frontdesk/rules/till_programs.h"

#include "base/text.h"
#include "frontdesk/rules/cashier_devices.h"
#include "platform/device_text.h"
#include "platform/script.h"
#include "shell/context.h"

namespace kevra {

namespace {

/// A printer that waits for paper keeps the program busy.
constexpr std::chrono::seconds TimeLimit{60};

/// The sale reaches the program as text alone: only the program's own control codes go to the port as commands.
Row asDeviceText(Row row)
{
    for (const Column& column : row.columns()) {
        if (const Value value = row.value(column); value.isText())
            row.setValue(column, deviceText(value.text()));
    }
    return row;
}

} // namespace

QString tillProgramPath(const Context& context, const QString& name)
{
    const QString own = context.home.program(name);
    return QFile::exists(own) ? own : QString(":/share/prg/%1.js").arg(name.toLower());
}

void runTillProgram(Context& context, TillDevices& devices, const QString& name, const Report& report, int port)
{
    Script script;
    script.setTimeLimit(TimeLimit);
    QJSEngine& engine = script.engine();
    const Row values = asDeviceText(report.values);
    for (const Column& value : values.columns())
        script.set(value.label(), toScript(engine, values.value(value)));
    const Decimals decimals = context.settings.decimals();
    script.set("cQtydec", decimals.quantity);
    script.set("cPridec", decimals.price);
    script.set("cAmodec", decimals.amount);
    script.set("nPortno", port);
    Rows rows;
    for (const Row& row : report.rows)
        rows.push_back(asDeviceText(row));
    script.set("rows", toScript(engine, rows));
    script.set("send", script.function([&devices, port](const QJSValueList& given) {
        if (!devices.send(port, toCp950(given.value(0).toString())))
            throw Error(QString("無法開啟連接埠 %1").arg(port));
        return QJSValue();
    }));
    // Widths count bytes of the printer's code page, a Chinese character taking two.
    script.set("width", script.function(
                            [](const QJSValueList& given) { return QJSValue(textWidth(given.value(0).toString())); }));
    script.set("pad", script.function([](const QJSValueList& given) {
        return QJSValue(padToWidth(given.value(0).toString(), given.value(1).toInt()));
    }));
    script.set("fixed", script.function([](const QJSValueList& given) {
        const Value number = fromScript(given.value(0));
        return QJSValue(number.number().toString(given.value(1).toInt()));
    }));
    script.run(tillProgramPath(context, name));
}

} // namespace kevra

#include "platform/script.h"

#include "platform/host_function.h"
#include "platform/watchdog.h"

#include <QDateTime>
#include <QFile>
#include <QLocale>
#include <QRegularExpression>
#include <QUrl>

#include <limits>

namespace kevra {

namespace {

QString readProgram(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw ScriptError("無法讀取程式檔:" + path);
    return QString::fromUtf8(file.readAll());
}

ScriptError failure(const QString& path, int line, const QString& reason)
{
    const QString place = line > 0 ? QString("%1 第 %2 行").arg(path, QString::number(line)) : path;
    return ScriptError(place + ":" + reason, line);
}

/// An Error object knows where it was made, which may be in a program that ran earlier.
ScriptError failure(const QString& path, const QJSValue& thrown, const QStringList& trace = {})
{
    if (thrown.isError()) {
        const QUrl origin(thrown.property("fileName").toString());
        return failure(origin.isLocalFile() ? origin.toLocalFile() : path, thrown.property("lineNumber").toInt(),
                       thrown.toString());
    }
    // A frame reads "function:line:column:file".
    return failure(path, trace.value(0).section(u':', 1, 1).toInt(), thrown.toString());
}

void throwIfStopped(const QJSEngine& engine, const QString& path)
{
    if (engine.isInterrupted())
        throw failure(path, 0, "執行過久,已被中止");
}

/// Whether "use strict" comes first, comments apart.
bool isStrict(const QString& source)
{
    static const QRegularExpression directive(R"(^(?>\s|//.*|/\*[\s\S]*?\*/)*+["']use strict["'])");
    return directive.match(source).hasMatch();
}

Decimal toDecimal(double number)
{
    const double meant = QString::number(number, 'g', std::numeric_limits<double>::digits10).toDouble();
    if (const auto exact = Decimal::parse(QString::number(meant, 'f', QLocale::FloatingPointShortest)))
        return *exact;
    throw ScriptError("程式算出無效的數值:" + QString::number(number));
}

} // namespace

void checkSyntax(const QString& path)
{
    checkSyntax(readProgram(path), path);
}

void checkSyntax(const QString& source, const QString& path)
{
    // The engine compiles the whole text before it runs the first statement, and that statement ends the run.
    const QString opening = isStrict(source) ? "'use strict'; throw null;" : "throw null;";
    QJSEngine engine;
    const QJSValue thrown = engine.evaluate(opening + source, path);
    if (thrown.isError())
        throw failure(path, thrown);
}

void Script::expose(const QString& name, QObject* object)
{
    QJSEngine::setObjectOwnership(object, QJSEngine::CppOwnership);
    set(name, m_engine.newQObject(object));
}

void Script::set(const QString& name, const QJSValue& value)
{
    m_engine.globalObject().setProperty(name, value);
}

QJSValue Script::get(const QString& name)
{
    return m_engine.globalObject().property(name);
}

QJSValue Script::function(std::function<QJSValue(const QJSValueList&)> body)
{
    const QJSValue host = m_engine.newQObject(new HostFunction(m_engine, std::move(body)));
    // No function of our own stands in between, so an error names the line of the program that called.
    return m_engine.evaluate("host => new Proxy(() => {}, {apply: host.invoke.bind(host)})").call({host});
}

void Script::run(const QString& path)
{
    const QString source = readProgram(path);
    m_lastPath = path;
    const Watchdog watchdog(m_engine, m_timeLimit);
    QStringList trace;
    const QJSValue result = m_engine.evaluate(source, path, 1, &trace);
    throwIfStopped(m_engine, path);
    if (result.isError() || !trace.isEmpty())
        throw failure(path, result, trace);
}

QJSValue Script::call(const QJSValue& function, const QJSValueList& arguments)
{
    // QJSValue::call() cannot tell a thrown text from a returned one.
    const QJSValue guarded = m_engine.evaluate(
        "(f, ...a) => { try { return {value: f(...a)}; } catch (e) { return {failed: true, value: e}; } }");
    const Watchdog watchdog(m_engine, m_timeLimit);
    const QJSValue outcome = guarded.call(QJSValueList{function} + arguments);
    throwIfStopped(m_engine, m_lastPath);
    if (outcome.property("failed").toBool())
        throw failure(m_lastPath, outcome.property("value"));
    return outcome.property("value");
}

QJSValue toScript(QJSEngine& engine, const Rows& rows)
{
    QJSValue list = engine.newArray(quint32(rows.size()));
    for (quint32 index = 0; const Row& row : rows) {
        QJSValue object = engine.newObject();
        for (const Column& field : row.columns())
            object.setProperty(field.label(), toScript(engine, row.value(field)));
        list.setProperty(index++, object);
    }
    return list;
}

QJSValue toScript(QJSEngine& engine, const Value& value)
{
    if (value.isText())
        return value.text();
    if (value.isFlag())
        return value.flag();
    if (value.isNumber())
        return value.number().toDouble();
    return value.isEmpty() ? QJSValue(QJSValue::NullValue) : engine.toScriptValue(value.date().startOfDay());
}

Value fromScript(const QJSValue& value)
{
    if (value.isNull() || value.isUndefined())
        return {};
    if (value.isBool())
        return value.toBool();
    if (value.isNumber())
        return toDecimal(value.toNumber());
    if (value.isDate())
        return value.toDateTime().toLocalTime().date();
    return value.toString();
}

} // namespace kevra

#pragma once

#include "base/error.h"
#include "base/value.h"
#include "store/row.h"

#include <QJSEngine>

#include <chrono>
#include <functional>

namespace kevra {

/// A per-installation program is faulty. The message names the file and the line.
class ScriptError : public Error {
public:
    explicit ScriptError(const QString& message, int line = 0) : Error(message), m_line(line) {}

    /// 0 when the fault has none.
    int line() const { return m_line; }

private:
    int m_line;
};

/// Compiles the program without running any of it. Throws ScriptError.
void checkSyntax(const QString& path);
/// The same for a text that is not saved there yet.
void checkSyntax(const QString& source, const QString& path);

/// Runs per-installation programs: JavaScript in UTF-8 that sees nothing but what it is handed.
class Script {
public:
    static constexpr std::chrono::seconds DefaultTimeLimit{5};

    QJSEngine& engine() { return m_engine; }
    /// How long one run() or call() may be busy before it is stopped with a ScriptError.
    void setTimeLimit(std::chrono::milliseconds limit) { m_timeLimit = limit; }

    /// The object stays the caller's. Its methods must not throw: they report through QJSEngine::throwError().
    void expose(const QString& name, QObject* object);
    void set(const QString& name, const QJSValue& value);
    QJSValue get(const QString& name);
    /// A function for programs to call. What it throws is their error.
    QJSValue function(std::function<QJSValue(const QJSValueList& arguments)> body);

    /// Throws ScriptError. The program's variables and functions stay for the next one.
    void run(const QString& path);
    /// Calls a function that a program has left behind, under the same guard as run().
    QJSValue call(const QJSValue& function, const QJSValueList& arguments = {});

private:
    QJSEngine m_engine;
    std::chrono::milliseconds m_timeLimit = DefaultTimeLimit;
    QString m_lastPath;
};

/// A date becomes a Date at local midnight, and the empty date null.
QJSValue toScript(QJSEngine& engine, const Value& value);
/// Rows as an array of objects whose properties are the field names.
QJSValue toScript(QJSEngine& engine, const Rows& rows);
/// A number keeps fifteen digits, so that 0.1 + 0.2 is 0.3; NaN and infinity throw. Null and undefined are empty.
Value fromScript(const QJSValue& value);

} // namespace kevra

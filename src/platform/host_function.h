#pragma once

#include <QJSEngine>

#include <functional>

namespace kevra {

/// Lets a program call into C++. It belongs to the engine.
class HostFunction : public QObject {
    Q_OBJECT

public:
    HostFunction(QJSEngine& engine, std::function<QJSValue(const QJSValueList&)> body)
        : QObject(&engine), m_engine(engine), m_body(std::move(body))
    {
    }

    /// The `apply` trap of a proxy.
    Q_INVOKABLE QJSValue invoke(const QJSValue& /*target*/, const QJSValue& /*self*/, const QJSValue& array)
    {
        QJSValueList arguments;
        for (quint32 index = 0; index < array.property("length").toUInt(); ++index)
            arguments << array.property(index);
        try {
            return m_body(arguments);
        } catch (const std::exception& error) {
            m_engine.throwError(QString::fromUtf8(error.what()));
            return {};
        }
    }

private:
    QJSEngine& m_engine;
    std::function<QJSValue(const QJSValueList&)> m_body;
};

} // namespace kevra

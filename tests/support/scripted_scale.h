#pragma once

#include "platform/scale_reader.h"

#include <QStringList>

namespace kevra {

/// A scale that answers what it is told, in turn, and 0 when the script has run out. It keeps the ports read.
class ScriptedScale : public ScaleReader {
public:
    explicit ScriptedScale(QStringList answers = {}) : answers(std::move(answers)) {}

    Decimal weight(int port) override { return Decimal::parse(next(port)).value_or(Decimal()); }
    QString weightText(int port) override { return next(port); }

    QStringList answers;
    QList<int> ports;

private:
    QString next(int port)
    {
        ports.append(port);
        return answers.isEmpty() ? "0" : answers.takeFirst();
    }
};

} // namespace kevra

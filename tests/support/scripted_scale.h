#pragma once

#include "platform/scale_reader.h"

#include <QList>
#include <QStringList>

#include <deque>

namespace kevra {

/// A scale that answers what it is told, in turn, and 0 when the script has run out. It keeps the ports read.
class ScriptedScale : public ScaleReader {
public:
    explicit ScriptedScale(const QStringList& script = {}) : answers(script.begin(), script.end()) {}

    Decimal weight(int port) override { return Decimal::parse(next(port)).value_or(Decimal()); }
    QString weightText(int port) override { return next(port); }

    std::deque<QString> answers;
    QList<int> ports;

private:
    QString next(int port)
    {
        ports.append(port);
        if (answers.empty())
            return "0";
        QString answer = answers.front();
        answers.pop_front();
        return answer;
    }
};

} // namespace kevra

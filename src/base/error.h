#pragma once

#include <QString>

#include <stdexcept>

namespace kevra {

/// A failure whose message is written for the user.
class Error : public std::runtime_error {
public:
    explicit Error(const QString& message, QString reason = {})
        : std::runtime_error(message.toStdString()), m_reason(std::move(reason))
    {
    }

    QString message() const { return QString::fromUtf8(what()); }
    /// What the engine or system beneath said, in its own words: for the day's log, never for the screen.
    QString reason() const { return m_reason; }

private:
    QString m_reason;
};

/// A rule said no. Nothing was stored, and the user keeps the entry to correct it.
class Refusal : public Error {
public:
    enum class Tone { Information, Stop };

    explicit Refusal(const QString& message, Tone tone = Tone::Information) : Error(message), m_tone(tone) {}

    Tone tone() const { return m_tone; }

private:
    Tone m_tone;
};

} // namespace kevra

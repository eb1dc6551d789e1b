#pragma once

#include <QString>

namespace kevra {

class Context;

/// A text as long as the gateway takes: 160 bytes of code page 950, blanks at either end not counted.
constexpr int SmsLength = 160;

/// Refuses a text that is empty or too long as it is sent, or that holds a character that code page 950 lacks, with the
/// message to show.
void checkSmsText(const QString& text);

/// Whether the provider of the settings is one the system has a request for.
bool smsProviderSends(const Context& context);

/// Hands one message to the gateway of the settings and waits for it to take it. Throws Error when it did not.
void sendSms(const Context& context, const QString& mobile, const QString& text);

} // namespace kevra

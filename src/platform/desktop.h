#pragma once

#include <QString>

namespace kevra {

/// Opens a file or folder in the program that the desktop has for it. Throws Error.
void openWithDesktop(const QString& path);
/// Opens an http or https address, with or without its scheme, in the browser. Throws Error.
void openWebPage(const QString& address);
/// Throws Error when the desktop has none.
void startCalculator();
/// Turns the Chinese input method on or off, where the desktop has one.
void switchInputMethod(bool chinese);
/// Plays a wave file without waiting for its end. Silent without the file or a player.
void bellbox(const QString& wavePath);

/// Without the domain.
QString machineName();
QString osUserName();
/// Only some versions of Windows are not.
bool operatingSystemIsSupported();

} // namespace kevra

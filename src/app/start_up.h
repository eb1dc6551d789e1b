#pragma once

namespace kevra {

class MainWindow;

/// Everything between reading the settings and the first click: checks, structure update, log archive, login, desk and
/// menu. False when the program is to end instead; the user has been told why.
bool startUp(MainWindow& window);

} // namespace kevra

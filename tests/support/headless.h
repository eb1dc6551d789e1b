#pragma once

#include <QApplication>

namespace kevra {

/// An application whose windows need no display.
std::unique_ptr<QApplication> headlessApplication(int& argc, char** argv);

} // namespace kevra

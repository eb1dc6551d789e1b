#pragma once

#include <QSemaphore>
#include <QTimer>

#include <chrono>
#include <thread>

class QJSEngine;

namespace kevra {

/// Interrupts the engine when it is busy for longer than the limit. Waiting in a dialog is not being busy.
class Watchdog {
public:
    Watchdog(QJSEngine& engine, std::chrono::milliseconds limit);
    /// Leaves the engine ready for the next program.
    ~Watchdog();

private:
    QJSEngine& m_engine;
    QSemaphore m_signsOfLife;
    QTimer m_pulse;
    std::jthread m_thread;
};

} // namespace kevra

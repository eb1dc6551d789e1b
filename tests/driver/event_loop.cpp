#include "driver/event_loop.h"

#include <QtCore>

#include <ucontext.h>

namespace kevra {

namespace {

class LoopFiber {
public:
    static LoopFiber& instance()
    {
        static auto* fiber = new LoopFiber; // its loop never ends
        return *fiber;
    }

    void run(std::function<void()> action)
    {
        QTimer::singleShot(0, [this, action = std::move(action)] {
            try {
                action();
            } catch (...) {
                m_failure = std::current_exception();
            }
        });
        m_quietRounds = 0;
        m_timedOut = false;
        if (limit.count() > 0)
            m_watchdog.start(limit);
        swapcontext(&m_test, &m_loop);
        m_watchdog.stop();
        if (m_timedOut)
            throw ActTimedOut(QString("程式在 %1 秒內未回到等待使用者的狀態")
                                  .arg(std::chrono::duration<double>(limit).count())
                                  .toStdString());
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

    std::chrono::milliseconds limit{0};

private:
    static constexpr size_t StackBytes = 16 << 20;
    /// Enough for a chain of posted events and zero timers to run out.
    static constexpr int RoundsToSettle = 5;

    LoopFiber()
    {
        getcontext(&m_loop);
        m_loop.uc_stack = {m_stack.get(), 0, StackBytes};
        makecontext(
            &m_loop, [] { QEventLoop().exec(); }, 0);

        auto* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, dispatcher] {
            if (++m_quietRounds > RoundsToSettle)
                swapcontext(&m_loop, &m_test);
            dispatcher->wakeUp();
        });
        // Timers still fire while posted events keep the loop from blocking. The loop stays inside this slot until
        // the next action, so the timer lives as long as the loop.
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            m_timedOut = true;
            swapcontext(&m_loop, &m_test);
        });
    }

    std::unique_ptr<char[]> m_stack{new char[StackBytes]};
    ucontext_t m_test{};
    ucontext_t m_loop{};
    int m_quietRounds = 0;
    std::exception_ptr m_failure;
    QTimer m_watchdog;
    bool m_timedOut = false;
};

} // namespace

void act(std::function<void()> action)
{
    LoopFiber::instance().run(std::move(action));
}

void actUntil(const std::function<bool()>& done, const char* what)
{
    QElapsedTimer waiting;
    waiting.start();
    while (!done()) {
        if (waiting.hasExpired(5000))
            throw std::runtime_error(std::string("the display did not answer in time: ") + what);
        act([] {});
    }
}

ActLimit::ActLimit(std::chrono::milliseconds limit) : m_previous(std::exchange(LoopFiber::instance().limit, limit)) {}

ActLimit::~ActLimit()
{
    LoopFiber::instance().limit = m_previous;
}

} // namespace kevra

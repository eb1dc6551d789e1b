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
        swapcontext(&m_test, &m_loop);
        if (m_failure)
            std::rethrow_exception(std::exchange(m_failure, nullptr));
    }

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
    }

    std::unique_ptr<char[]> m_stack{new char[StackBytes]};
    ucontext_t m_test{};
    ucontext_t m_loop{};
    int m_quietRounds = 0;
    std::exception_ptr m_failure;
};

} // namespace

void act(std::function<void()> action)
{
    LoopFiber::instance().run(std::move(action));
}

} // namespace kevra

#include "driver/event_loop.h"

#include <QtCore>

#include <ucontext.h>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define KEVRA_MARKS_FIBERS
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#endif
#endif

namespace kevra {

namespace {

/// Where a stack lies, for the address sanitizer.
struct Stack {
    const void* bottom = nullptr;
    size_t size = 0;
};

/// Leaves this stack, saving its place in `from`, for `to`, which runs on the stack `other`; once control is back,
/// `other` says where the stack it came from lies. The address sanitizer is told of each switch, so that it checks the
/// stack that runs and knows how far a throw unwinds; the switch itself is libc's rather than the sanitizer's, which
/// warns that it cannot follow and clears the guards on the whole stack it enters, of frames that wait there too.
void switchStacks(ucontext_t& from, const ucontext_t& to, [[maybe_unused]] Stack& other)
{
#ifdef KEVRA_MARKS_FIBERS
    using Swap = int (*)(ucontext_t*, const ucontext_t*);
    static const Swap swap = [] {
        auto* libc = reinterpret_cast<Swap>(dlsym(RTLD_NEXT, "swapcontext"));
        return libc ? libc : &swapcontext;
    }();
    void* fakeStack = nullptr;
    __sanitizer_start_switch_fiber(&fakeStack, other.bottom, other.size);
    swap(&from, &to);
    __sanitizer_finish_switch_fiber(fakeStack, &other.bottom, &other.size);
#else
    swapcontext(&from, &to);
#endif
}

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
        switchStacks(m_test, m_loop, m_loopStack);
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
            &m_loop,
            [] {
#ifdef KEVRA_MARKS_FIBERS
                // The first arrival, from the test's stack, which the sanitizer now says where it lies.
                __sanitizer_finish_switch_fiber(nullptr, &instance().m_testStack.bottom, &instance().m_testStack.size);
#endif
                QEventLoop().exec();
            },
            0);

        auto* dispatcher = QAbstractEventDispatcher::instance();
        QObject::connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, [this, dispatcher] {
            if (++m_quietRounds > RoundsToSettle)
                switchStacks(m_loop, m_test, m_testStack);
            dispatcher->wakeUp();
        });
        // Timers still fire while posted events keep the loop from blocking. The loop stays inside this slot until
        // the next action, so the timer lives as long as the loop.
        m_watchdog.setSingleShot(true);
        QObject::connect(&m_watchdog, &QTimer::timeout, [this] {
            m_timedOut = true;
            switchStacks(m_loop, m_test, m_testStack);
        });
    }

    std::unique_ptr<char[]> m_stack{new char[StackBytes]};
    Stack m_loopStack{m_stack.get(), StackBytes};
    Stack m_testStack;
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

bool awaitDisplay(const std::function<bool()>& done, std::chrono::milliseconds limit)
{
    QElapsedTimer waiting;
    waiting.start();
    while (!done()) {
        if (waiting.hasExpired(limit.count()))
            return false;
        act([] {});
    }
    return true;
}

void actUntil(const std::function<bool()>& done, const char* what)
{
    if (!awaitDisplay(done))
        throw std::runtime_error(std::string("the display did not answer in time: ") + what);
}

ActLimit::ActLimit(std::chrono::milliseconds limit) : m_previous(std::exchange(LoopFiber::instance().limit, limit)) {}

ActLimit::~ActLimit()
{
    LoopFiber::instance().limit = m_previous;
}

} // namespace kevra

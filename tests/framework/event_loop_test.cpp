#include "driver/event_loop.h"

#include <QEventLoop>
#include <gmock/gmock.h>

#include <cstring>
#include <stdexcept>

// The program's code runs in the tests on the loop's own stack: the address sanitizer is to watch that stack as it
// watches any other.
#if defined(__has_feature)
#if __has_feature(address_sanitizer)

namespace kevra {

namespace {

/// One byte too many, out of the compiler's sight.
volatile int pastTheEnd = 1;

/// Stays on the loop's stack while the test goes on, as the frame that shows a modal window does.
[[gnu::noinline]] void waitWithABuffer(char*& buffer)
{
    char own[8];
    buffer = own;
    QEventLoop().exec();
}

[[gnu::noinline]] void writePast(char* buffer)
{
    std::memset(buffer, 0, 8 + pastTheEnd);
}

} // namespace

TEST(LoopStack, AnOverflowOfABufferOnTheLoopsStackIsReportedWithItsSourceLines)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    using testing::AllOf, testing::ContainsRegex, testing::HasSubstr, testing::Not;
    EXPECT_DEATH(
        {
            // A throw unwinds the loop's stack, which the sanitizer must know to clean up behind it.
            EXPECT_THROW(act([] { throw std::runtime_error("thrown on the loop"); }), std::runtime_error);
            char* waiting = nullptr;
            act([&] { waitWithABuffer(waiting); });
            act([&] { writePast(waiting); });
        },
        AllOf(HasSubstr("stack-buffer-overflow"),
              ContainsRegex(R"(writePast\(char\*\) [^ ]*event_loop_test\.cpp:[0-9]+)"),
              ContainsRegex(R"(in frame.*waitWithABuffer\(char\*&\) [^ ]*event_loop_test\.cpp:[0-9]+)"),
              Not(HasSubstr("support makecontext/swapcontext")),
              Not(HasSubstr("ignoring requested __asan_handle_no_return"))));
}

} // namespace kevra

#endif
#endif

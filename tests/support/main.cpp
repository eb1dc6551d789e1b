#include "support/headless.h"
#include "support/stand_in_opener.h"

#include <gmock/gmock.h>

#if defined(__has_feature) && defined(KEVRA_SYMBOLIZER)
#if __has_feature(address_sanitizer)
extern "C" const char* __asan_default_options()
{
    return "external_symbolizer_path=" KEVRA_SYMBOLIZER;
}
#endif
#endif

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = kevra::headlessApplication(argc, argv);
    // No export of a test reaches a program of the machine.
    const kevra::StandInOpener opener(3);
    return RUN_ALL_TESTS();
}

#include "support/headless.h"
#include "support/stand_in_opener.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = kevra::headlessApplication(argc, argv);
    // No export of a test reaches a program of the machine.
    const kevra::StandInOpener opener(3);
    return RUN_ALL_TESTS();
}

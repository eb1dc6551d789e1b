#include "support/headless.h"

#include <gmock/gmock.h>

int main(int argc, char** argv)
{
    testing::InitGoogleMock(&argc, argv);
    const auto application = kevra::headlessApplication(argc, argv);
    return RUN_ALL_TESTS();
}

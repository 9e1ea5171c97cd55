/*
 * Runs a requested scenario without starting GoogleTest, otherwise all selected tests.
 */
#include <gtest/gtest.h>

#include "fresh.h"

int main(int argc, char **argv)
{
    if (runScenarioIfAsked(argc, argv)) {
        return 0;
    }
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

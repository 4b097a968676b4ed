/*
 * Sets up the temporary home before gtest starts, then runs every test.
 */
#include "support/temp_home.h"

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    kalvora::test::useTemporaryHome();
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

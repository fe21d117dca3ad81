/*
 * Passes whenever the test program compiles, links and starts running.
 */
#include <gtest/gtest.h>
#include "support/test_support.h"
TEST(Smoke, Builds) { SUCCEED(); }

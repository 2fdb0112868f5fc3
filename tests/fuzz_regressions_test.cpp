// Inputs the fuzzers found troublesome, kept as ordinary tests.

#include <gtest/gtest.h>

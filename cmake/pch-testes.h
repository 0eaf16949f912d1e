#pragma once
// GoogleTest, parsed once for every test program.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

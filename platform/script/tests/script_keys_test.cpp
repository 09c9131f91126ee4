#include "../script_parse.h"
#include <gtest/gtest.h>
TEST(ScriptKeys, Placeholder) {}

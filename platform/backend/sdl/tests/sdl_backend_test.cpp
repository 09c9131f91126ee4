#include "../sdl_backend.h"
#include <gtest/gtest.h>
TEST(SdlBackend, Placeholder) {}

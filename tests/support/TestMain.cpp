/*
 * Runs the registered GoogleTest cases, with the engine's log level starting at Warning.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Log::SetLevel(engine::LogLevel::Warning);
    return RUN_ALL_TESTS();
}

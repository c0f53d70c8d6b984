#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>
#include <vector>

#include "platform/audio/audio.hpp"
#include "platform/audio/output.hpp"

namespace platform {
namespace {

// The sound card's path, on SDL's silent driver: the device thread drains what the engine pushes,
// more than the ring holds, and closing while it runs is clean.
TEST(AudioDevice, TheDeviceOutputTakesFramesAndClosesCleanly) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);
    auto output = openDeviceAudioOutput();
    ASSERT_NE(output, nullptr);
    Audio audio({}, std::move(output));
    for (int i = 0; i < 20; ++i) {
        audio.advance();
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace platform

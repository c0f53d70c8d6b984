/*
 * Extends the engine fixture with the shared helpers wired to one another, and with calls that
 * imitate a finger, write a playable sound file and read the log. Touches go in through the
 * engine's input and reach the listeners when a frame is stepped, so a test sees their effect as
 * soon as down(), move() or up() returns.
 */
#pragma once

#include <cstdint>
#include <fstream>
#include <string>

#include "common/animators.hpp"
#include "common/cleanup.hpp"
#include "common/listeners.hpp"
#include "common/screen_metrics.hpp"
#include "common/sounds.hpp"
#include "common/touch.hpp"
#include "common/transition_slots.hpp"
#include "engine_fixture.hpp"
#include "platform/input/input.hpp"
#include "platform/physics/physics.hpp"
#include "platform/time/transitions.hpp"

namespace testing_support {

// An engine with one of each shared helper, as the app owns them, and a finger to drive it.
class HelpersTest : public EngineTest {
  protected:
    // The members below are built in this order, and the later ones receive the earlier ones, so
    // the order matters. They are destroyed before the base destructor resets the engine they were
    // built on.
    common::TweenEngine tweens{engine->frameEvents(), [this] { return engine->now(); }};
    common::SlotKeeper slots{log, tweens};
    common::ScreenMetrics screen;
    common::Animators animators{engine->transitions(), slots, log, engine->random(), screen};
    common::Sounds sounds{engine->audio(), engine->timers()};
    common::Listeners listeners{*engine, log, screen};
    common::Touch touch{*engine, listeners, slots, animators, screen, log};
    common::Cleanup cleanup{listeners, slots, sounds, engine->physics(), log};

    // Each input call is delivered by the frame that follows it.
    void down(double x, double y, int finger = 1) {
        engine->input().touchDown(finger, {x, y});
        frames(1);
    }
    void move(double x, double y, int finger = 1) {
        engine->input().touchMove(finger, {x, y});
        frames(1);
    }
    void up(double x, double y, int finger = 1) {
        engine->input().touchUp(finger, {x, y});
        frames(1);
    }
    // A straight finger path in even steps, one frame each.
    void slide(platform::Point from, platform::Point to, int steps) {
        // The start point itself is not sent, so a test calls down() there first. From 0 to 100 in
        // 4 steps the finger visits 25, 50, 75 and 100.
        for (int i = 1; i <= steps; ++i)
            move(from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps);
    }
    // A square-wave mono WAV in the assets folder.
    void writeTone(const std::string& name, int ms) {
        // For 500 ms this gives 11025 samples. The product stays within int up to 97391 ms.
        const int rate = 22050, count = rate * ms / 1000;
        std::ofstream out(root / "assets" / name, std::ios::binary);
        // Writes the bytes as they lie in memory, while WAV fields are little-endian, so this
        // relies on a little-endian host.
        auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
        auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
        out.write("RIFF", 4);
        // The RIFF size leaves out its own eight bytes: 36 for the rest of the header, plus two
        // per sample.
        u32(36 + count * 2);
        out.write("WAVEfmt ", 8);
        for (std::uint32_t v : {16U}) u32(v);
        // Uncompressed PCM, one channel.
        for (std::uint16_t v : {1, 1}) u16(v);
        u32(rate);
        u32(rate * 2);
        for (std::uint16_t v : {2, 16}) u16(v);
        out.write("data", 4);
        u32(count * 2);
        for (int i = 0; i < count; ++i) u16(static_cast<std::uint16_t>(i % 100 < 50 ? 3000 : -3000));
    }
    std::string takeLog() {
        std::string text = logText.str();
        // Emptied after reading, so the next call returns only what was logged since this one.
        logText.str("");
        return text;
    }
};

}  // namespace testing_support

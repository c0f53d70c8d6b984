#include <gtest/gtest.h>
#include <malloc.h>

#include <array>
#include <fstream>
#include <string>
#include <vector>

#include "game/interactions.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/late_texture.hpp"
#include "platform/display/texture_cache.hpp"
#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using nlohmann::json;
using playtest::Play;

// The process's resident memory in KiB.
long residentKiB() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
        if (line.rfind("VmRSS:", 0) == 0) return std::stol(line.substr(6));
    }
    return 0;
}

// The heap's bytes in use, in KiB, mapped blocks included.
long heapKiB() {
    const struct mallinfo2 heap = mallinfo2();
    return static_cast<long>((heap.uordblks + heap.hblkhd) / 1024);
}

// What is alive once a visit has been left and the gallery has settled.
struct Left {
    json counts;
    long heapKiB = 0;
    long rssKiB = 0;
};

constexpr std::array<const char*, 5> countNames{"objects", "transitions", "timers", "bodies", "textureBytes"};

// The gallery's pictures are decoded ahead on a thread of their own, which holds a picture's full pixels and
// more while it makes them small: caught at work, it would count megabytes that are gone a moment later. The
// pictures on their way are waited for, as a frame that draws them would.
void finishDecoding(const platform::DisplayObject& object) {
    if (const auto* image = dynamic_cast<const platform::Image*>(&object)) {
        if (platform::LateTexture* late = image->late(); late != nullptr && late->wanted()) (void)late->get();
    }
    if (const auto* group = dynamic_cast<const platform::Group*>(&object)) {
        for (std::size_t i = 0; i < group->numChildren(); ++i) finishDecoding(group->child(i));
    }
}

// The texture cache keeps pictures no object shows, up to its budget, so that a toy met again loads
// at once; it is emptied first, and what remains is held by the objects alive.
Left measure(Play& p) {
    finishDecoding(p.g.engine().stage().root());
    p.g.engine().textures().clear();
    const json state = p.g.run("state");
    p.g.run("events");  // the driver keeps every sound played until it is read
    // Freed memory the allocator still holds goes back first: what the last toy happened to free
    // would otherwise swing the figure by tens of MiB from one visit to the next.
    malloc_trim(0);
    Left left{json::object(), heapKiB(), residentKiB()};
    for (const char* name : countNames) left.counts[name] = state[name];
    return left;
}

// The toys of a visit: the first three visits meet all nine between them, so that everything a toy
// loads once is loaded by the third; later visits play one toy each, in turn.
std::vector<std::string> toysOf(int visit) {
    const auto& names = game::interNames;
    std::vector<std::string> toys;
    if (visit <= 3) {
        for (int k = 0; k < 3; ++k) toys.emplace_back(names[static_cast<std::size_t>((visit - 1) * 3 + k)]);
    } else {
        toys.emplace_back(names[static_cast<std::size_t>(visit % 9)]);
    }
    return toys;
}

// Plays the toy until it ends by itself.
bool playToy(Play& p, const std::string& id) {
    p.g.run("toy " + id);
    for (int frame = 0; frame < 4000; frame += 10) {
        p.step(10);
        if (!p.scene().interactions()->getCurInter()) return true;
    }
    return false;
}

// The heap in use after visit 50 is within some 40 KiB of that after visit 3; a leak of even a small toy's
// pictures or sounds, or of 3 KiB a visit, goes past this over 47 visits. Resident memory swings by a MiB or two
// from visit to visit with the allocator's pages that stay partly used, whatever the toy left: its bound catches
// only what the heap does not count, such as mapped files or threads' stacks.
constexpr long heapSlackKiB = 128;
constexpr long rssSlackKiB = 4096;

TEST(Visits, FiftyWithToysLeaveWhatTheThirdLeft) {
    DataDir data;
    Play p(data.path);  // toys come only when asked for
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    playtest::solveAll(p);  // no loose block lies over the toys, now or on the later visits
    ASSERT_FALSE(HasFatalFailure());

    Left third;
    for (int visit = 1; visit <= 50; ++visit) {
        if (visit > 1) {
            p.g.chooseFirst();
            ASSERT_TRUE(p.g.waitFor("game")) << visit;
            p.step(150);
        }
        for (const std::string& toy : toysOf(visit)) ASSERT_TRUE(playToy(p, toy)) << toy << " on visit " << visit;
        p.step(30);
        p.hideStrip();
        p.g.tapIcon();
        ASSERT_TRUE(p.g.waitFor("navCharacters", 600)) << visit;
        p.step(60);
        const Left now = measure(p);
        if (visit == 3) third = now;
        if (visit == 50) {
            EXPECT_EQ(now.counts, third.counts);
#if !defined(__SANITIZE_ADDRESS__)  // the sanitizer keeps freed memory in quarantine
            EXPECT_LE(now.heapKiB - third.heapKiB, heapSlackKiB)
                << third.heapKiB << " KiB in use after the third visit";
            EXPECT_LE(now.rssKiB - third.rssKiB, rssSlackKiB) << third.rssKiB << " KiB resident after the third visit";
#endif
        }
    }
}

}  // namespace

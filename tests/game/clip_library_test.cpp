/*
 * Checks that a clip library makes a clip once, shares it between callers and gets along with its
 * own thread. CountingMaker supplies the function that makes clips and records, under one mutex,
 * how often and on which thread each name was made. The name "held" blocks while letGo is false,
 * which lets a test decide how far the library's thread gets. The maker is declared before the
 * library in each test that uses one, because the function keeps a pointer to it.
 */
#include "game/clip_library.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "play_fixture.hpp"

namespace {

using namespace std::chrono_literals;

// A maker that counts what it makes and on which thread; "held" waits until it is let go.
struct CountingMaker {
    std::mutex mutex;
    std::condition_variable released;
    bool letGo = true;
    std::map<std::string, int> made;
    std::map<std::string, std::thread::id> makers;

    game::ClipLibrary::Maker maker() {
        return [this](std::string_view name) -> std::optional<creature::AnimClip> {
            std::unique_lock lock(mutex);
            // Waiting gives up the lock, so count() and the making of other names go on while
            // "held" is blocked.
            if (name == "held") released.wait(lock, [&] { return letGo; });
            ++made[std::string(name)];
            makers[std::string(name)] = std::this_thread::get_id();
            if (name == "none") return std::nullopt;
            return creature::AnimClip{.name = std::string(name)};
        };
    }
    int count(const std::string& name) {
        const std::lock_guard lock(mutex);
        // The lookup comes first because operator[] would add an entry for a name never made.
        return made.contains(name) ? made[name] : 0;
    }
    void release() {
        {
            const std::lock_guard lock(mutex);
            letGo = true;
        }
        released.notify_all();
    }
};

TEST(ClipLibrary, PreparedClipsAreMadeOnceOffTheCallersThread) {
    CountingMaker m;
    game::ClipLibrary library(m.maker());
    library.prepare({"idle1", "idle2", "idle1"});
    // Waits at most a second (200 times 5 ms), so a thread that never delivers fails the next
    // check instead of hanging the test.
    for (int i = 0; i < 200 && m.count("idle2") == 0; ++i) std::this_thread::sleep_for(5ms);
    ASSERT_EQ(m.count("idle2"), 1);

    EXPECT_EQ(library.get("idle1")->name, "idle1");
    EXPECT_EQ(library.get("idle2")->name, "idle2");
    library.prepare({"idle2"});
    EXPECT_EQ(library.get("idle1"), library.get("idle1")) << "kept, not made again";
    EXPECT_EQ(m.count("idle1"), 1);
    EXPECT_EQ(m.count("idle2"), 1);
    EXPECT_NE(m.makers["idle1"], std::this_thread::get_id());

    EXPECT_FALSE(library.get("none"));
    EXPECT_FALSE(library.get("none"));
    EXPECT_EQ(m.count("none"), 1) << "a name without a clip is asked once";
}

TEST(ClipLibrary, AClipHandedOutIsSharedAndOutlivesTheLibrary) {
    CountingMaker m;
    creature::ClipHandle kept;
    {
        game::ClipLibrary library(m.maker());
        kept = library.get("chew");
        EXPECT_EQ(library.get("chew"), kept);
    }
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->name, "chew");
    EXPECT_EQ(m.count("chew"), 1);
}

// Every visit of a run plays the very clip the first one made.
TEST(ClipLibrary, VisitsShareTheirClips) {
    apptest::DataDir data;
    playtest::Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    // Answers null when another animation is current, so a command that did not take effect fails
    // the check on the first handle.
    auto playChew = [&] {
        p.g.run("clip chew");
        const creature::CurAnim* cur = p.scene().animations()->getCurAnim();
        return cur != nullptr && cur->id == "chew" ? cur->clip : nullptr;
    };
    const creature::ClipHandle first = playChew();
    ASSERT_TRUE(first);
    p.g.tapIcon();
    ASSERT_TRUE(p.g.waitFor("navCharacters", 600));
    p.g.chooseFirst();
    ASSERT_TRUE(p.g.waitFor("game"));
    p.step(150);
    EXPECT_EQ(playChew(), first);
}

TEST(ClipLibrary, AClipAskedForBeforeTheThreadReachesItIsMadeByTheCaller) {
    CountingMaker m;
    m.letGo = false;
    game::ClipLibrary library(m.maker());
    library.prepare({"held", "chew"});
    // The thread cannot get past "held" to reach "chew", so the caller has to make it or this line
    // would never return.
    EXPECT_EQ(library.get("chew")->name, "chew");
    EXPECT_EQ(m.makers["chew"], std::this_thread::get_id());

    // One the thread is making is waited for, not made twice.
    std::thread letGo([&] {
        std::this_thread::sleep_for(20ms);
        m.release();
    });
    EXPECT_EQ(library.get("held")->name, "held");
    letGo.join();
    EXPECT_EQ(m.count("held"), 1);
    EXPECT_EQ(m.count("chew"), 1);
}

TEST(ClipLibrary, ALibraryLeftEarlyStopsAfterTheClipUnderWay) {
    CountingMaker m;
    m.letGo = false;
    std::thread letGo;
    {
        game::ClipLibrary library(m.maker());
        library.prepare({"held", "a", "b"});
        // The release needs a thread of its own, since this one may be stuck in the library's
        // destructor. The handle is declared outside the block so that it can be joined
        // afterwards.
        letGo = std::thread([&] {
            std::this_thread::sleep_for(20ms);
            m.release();
        });
    }  // waits for "held" if the thread took it, and makes nothing more
    letGo.join();
    // Zero is right too: the library may be gone before its thread takes "held".
    EXPECT_LE(m.count("held"), 1);
    EXPECT_EQ(m.count("a") + m.count("b"), 0);
}

}  // namespace

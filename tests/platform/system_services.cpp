/*
 * Checks the random numbers, clocks, environment settings and native dialogs that the platform
 * builds on. The environment cases pass in a lookup backed by a map, so the variables of the
 * process running the tests do not decide the result, while the folder cases also read real files
 * below a temporary home. The dialog cases play the user by hand: an alert is shown, answer()
 * picks a button, and a later poll() delivers it.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/system/environment.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/random.hpp"
#include "platform/system/wall_clock.hpp"

namespace platform {
namespace {

// The returned lookup owns its map, so it may outlive the call. A name missing from the map gives
// nullopt while one mapped to "" gives an empty string, which lets a case tell unset from empty.
EnvLookup fakeEnvironment(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> std::optional<std::string> {
        const auto it = values.find(name);
        if (it == values.end()) return std::nullopt;
        return it->second;
    };
}

TEST(Random, OneSeedGivesOneSequence) {
    // The third seed differs by just one, so even neighbouring seeds must part within 50 draws.
    Random a(1234), b(1234), c(1235);
    std::vector<long> fromA, fromB, fromC;
    for (int i = 0; i < 50; ++i) {
        fromA.push_back(a.between(1000));
        fromB.push_back(b.between(1000));
        fromC.push_back(c.between(1000));
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
    // The numbers themselves are part of the promise: a replay on another machine or library
    // version must see the same game.
    Random fixed(1);
    EXPECT_EQ(fixed.next(), 0xB3F2AF6D0FC710C5ULL);
}

TEST(Random, DrawsStayInTheirRangesAndReachBothEnds) {
    Random random(7);
    std::set<long> seen;
    double low = 1, high = 0;
    for (int i = 0; i < 2000; ++i) {
        seen.insert(random.between(3, 6));
        const double u = random.uniform();
        low = std::min(low, u), high = std::max(high, u);
        ASSERT_GE(u, 0.0);
        ASSERT_LT(u, 1.0);
    }
    // Both bounds of between() can be drawn, so 3 to 6 gives exactly four values, whereas
    // uniform() may return 0 but not 1.
    EXPECT_EQ(seen, (std::set<long>{3, 4, 5, 6}));
    EXPECT_LT(low, 0.01);
    EXPECT_GT(high, 0.99);
    EXPECT_EQ(random.between(1), 1);
    EXPECT_EQ(random.between(5, 5), 5);
    // Bounds in the wrong order still draw from the same two values.
    const long swapped = random.between(9, 8);
    EXPECT_TRUE(swapped == 8 || swapped == 9);
}

TEST(WallClock, TheVirtualClockMovesOnlyWithFrames) {
    VirtualWallClock clock(1000);
    EXPECT_DOUBLE_EQ(clock.seconds(), 1000);
    // A frame counts as a thirtieth of a second, so 30 of them lead from 1000 to 1001. The
    // tolerance takes up the rounding of the added fractions.
    for (int i = 0; i < 30; ++i) clock.frameAdvanced();
    EXPECT_NEAR(clock.seconds(), 1001, 1e-9);
    // time() gives whole seconds and is read at a slightly different moment, hence the slack of 2.
    EXPECT_NEAR(SystemWallClock().seconds(), static_cast<double>(std::time(nullptr)), 2);
}

TEST(Environment, LocaleComesFromTheFirstVariableSet) {
    struct Case {
        std::map<std::string, std::string> env;
        std::string locale;
    };
    // LC_ALL wins over LC_MESSAGES, which wins over LANG. The encoding or modifier is cut off, so
    // fr_FR@euro gives fr_FR. C and POSIX name no language and end at the default en_US, as does
    // an empty environment.
    const std::vector<Case> cases = {
        {{}, "en_US"},
        {{{"LANG", "de_DE.UTF-8"}}, "de_DE"},
        {{{"LANG", "de_DE.UTF-8"}, {"LC_MESSAGES", "fr_FR@euro"}}, "fr_FR"},
        {{{"LANG", "de_DE"}, {"LC_MESSAGES", "fr_FR"}, {"LC_ALL", "ja_JP.eucJP"}}, "ja_JP"},
        {{{"LC_ALL", ""}, {"LANG", "ko_KR.UTF-8"}}, "ko_KR"},  // empty counts as unset
        {{{"LANG", "C.UTF-8"}}, "en_US"},
        {{{"LANG", "POSIX"}}, "en_US"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        EXPECT_EQ(localeFromEnvironment(fakeEnvironment(c.env)), c.locale);
    }
    // LANGUAGE is a list split at colons with its order kept: es:en_GB becomes es, then en_GB, and
    // the es_ES from LANG is not added.
    const DeviceInfo device = deviceFromEnvironment(fakeEnvironment({{"LANG", "es_ES"}, {"LANGUAGE", "es:en_GB"}}));
    EXPECT_EQ(device.platform, "linux");
    EXPECT_EQ(device.store, "none");
    EXPECT_EQ(device.preferredLanguages, (std::vector<std::string>{"es", "en_GB"}));
}

TEST(Environment, FoldersFollowTheUsersSettings) {
    // The process id keeps runs at the same time out of each other's folders.
    const auto home = std::filesystem::temp_directory_path() / ("env-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(home / ".config");

    // Defaults below home while nothing is said.
    UserFolders folders = userFolders(fakeEnvironment({{"HOME", home}}));
    EXPECT_EQ(folders.documents, home / ".local/share/quillomer");
    EXPECT_EQ(folders.temporary, home / ".cache/quillomer");
    EXPECT_EQ(folders.photos, home / "Pictures/Quillomer");

    std::ofstream(home / ".config/user-dirs.dirs") << "# written by the desktop\n"
                                                      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    // An absolute XDG_DATA_HOME replaces the default below home, but a relative XDG_CACHE_HOME is
    // ignored and the default stays. $HOME inside the desktop's file stands for the HOME of the
    // lookup, so the pictures land below the temporary home.
    folders = userFolders(
        fakeEnvironment({{"HOME", home}, {"XDG_DATA_HOME", "/data"}, {"XDG_CACHE_HOME", "relative/ignored"}}));
    EXPECT_EQ(folders.documents, "/data/quillomer");
    EXPECT_EQ(folders.temporary, home / ".cache/quillomer");
    EXPECT_EQ(folders.photos, home / "Bilder/Quillomer");

    std::ofstream(home / ".config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"/srv/photos\"\n";
    // picturesFolder gives the bare folder; the app's own subfolder is added in userFolders.
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}})), "/srv/photos");
    // A pipe in its place is not waited on, nor a device read without end.
    std::filesystem::remove(home / ".config/user-dirs.dirs");
    ASSERT_EQ(::mkfifo((home / ".config/user-dirs.dirs").c_str(), 0644), 0);
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}})), home / "Pictures");
    std::filesystem::remove(home / ".config/user-dirs.dirs");
    std::filesystem::create_symlink("/dev/zero", home / ".config/user-dirs.dirs");
    EXPECT_EQ(picturesFolder(fakeEnvironment({{"HOME", home}})), home / "Pictures");
    std::filesystem::remove_all(home);
}

TEST(NativeUi, OnlyWebAndMailAddressesOpen) {
    for (const char* good :
         {"http://example.org", "https://example.org/a?b=c", "mailto:hello@example.org", "HTTPS://EXAMPLE.ORG"}) {
        EXPECT_TRUE(isOpenableUrl(good)) << good;
    }
    // A scheme with nothing after it, a leading dash, and blanks, tabs or line breaks in the
    // address are all refused, as are other schemes.
    for (const char* bad : {"", "file:///etc/passwd", "javascript:alert(1)", "https://", "http://a b",
                            "https://a\n--help", "-https://a", "ftp://example.org", "https://a;$(reboot)\t"}) {
        EXPECT_FALSE(isOpenableUrl(bad)) << bad;
    }
}

TEST(NativeUi, AlertsAreAnsweredLaterOnTheEventThread) {
    RecordingNativeUi ui;
    std::vector<int> answers;
    Lifetime owner;
    ui.showAlert({.title = "Save?", .message = "Keep it", .buttons = {"Yes", "No"}, .onAnswer = [&](int b) {
                      answers.push_back(b);
                  }});
    // The offsets of 100 and 200 tell the callbacks apart: had this one run, the list would hold a
    // number above 100.
    const auto cancelled = ui.showAlert({.message = "gone", .onAnswer = [&](int b) { answers.push_back(100 + b); }});
    ui.showAlert({.message = "owned", .onAnswer = [&](int b) { answers.push_back(200 + b); }, .owner = owner.token()});

    // An answer goes to the oldest alert still open, and buttons count from 1. So 2 is "No" on the
    // first alert, and once the second is cancelled, 1 reaches the third.
    EXPECT_TRUE(ui.answer(2));
    EXPECT_TRUE(answers.empty());  // never inside the call
    ui.cancelAlert(cancelled);
    EXPECT_TRUE(ui.answer(1));
    // The third alert is already answered here but not yet delivered; ending its owner before the
    // poll is enough to keep 201 out of the list.
    owner.end();
    ui.poll(5);
    EXPECT_EQ(answers, std::vector<int>{2});  // the cancelled one never answers, the orphaned one is dropped
    EXPECT_EQ(ui.openAlerts(), 0u);
    EXPECT_FALSE(ui.answer(1));
}

TEST(NativeUi, TheRecordingKeepsWhatTheAppAsked) {
    RecordingNativeUi ui;
    // The number given to poll() stamps what is recorded after it: the alert gets frame 3, the
    // note frame 4.
    ui.poll(3);
    ui.showAlert({.title = "Hi", .message = "there"});
    EXPECT_TRUE(ui.openUrl("https://example.org"));
    // A refused address leaves no event, so three remain below.
    EXPECT_FALSE(ui.openUrl("file:///etc"));
    ui.poll(4);
    ui.note("review", "");
    const auto events = ui.takeEvents();
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].kind, "alert");
    EXPECT_EQ(events[0].frame, 3);
    EXPECT_EQ(events[1].value, "https://example.org");
    EXPECT_EQ(events[2].kind, "review");
    EXPECT_EQ(events[2].frame, 4);
    EXPECT_TRUE(ui.takeEvents().empty());
    ui.quit();
    EXPECT_TRUE(ui.quitRequested());
}

}  // namespace
}  // namespace platform

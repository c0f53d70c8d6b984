
/*
 * Runs the alerts and the network tests of the common code against an engine stepped frame by
 * frame. Alerts first go to a native UI that records what it is asked, and their closing times are
 * read from the engine clock; the drawn-alert tests then put in an engine whose desktop UI places
 * a box on the stage and takes touches. The connectivity tests connect to local test ports and
 * wait by the wall clock, as a connect takes real time. With a host set, an answer comes only
 * while frames run, so a test must step before it reads one.
 */
#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "common/alerts.hpp"
#include "common/connectivity.hpp"
#include "engine_fixture.hpp"
#include "net_server.hpp"
#include "platform/core/ref.hpp"
#include "platform/input/input.hpp"
#include "platform/system/alert_box.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"

namespace {

using common::Connectivity;
using common::NetworkHosts;
using platform::testing::LoopbackPort;

class AlertsTest : public testing_support::EngineTest {
  protected:
    // The reference cast throws std::bad_cast when the engine has another kind of native UI, so
    // this and closedAfter are for the recording one.
    platform::RecordingNativeUi& ui() { return dynamic_cast<platform::RecordingNativeUi&>(engine->nativeUi()); }
    // Reads `engine` at the call, so in DrawnAlertsTest the alerts belong to the engine its
    // constructor put in place.
    common::Alerts alerts(common::ReviewFacts review = {}) {
        return {engine->nativeUi(), engine->timers(), log, review};
    }
    // Frames until the alert has gone, or the limit; the ms of the engine clock it went at.
    double closedAfter(double limitMs) {
        const double start = engine->now();
        while (ui().openAlerts() > 0 && engine->now() - start < limitMs) frames(1);
        // At the limit this returns too, with the alert still open, so the caller has to check
        // openAlerts() to tell the two apart.
        return engine->now() - start;
    }
};

TEST_F(AlertsTest, AnAlertClosesItselfAfterItsTimeOrWaitsForItsButton) {
    struct Case {
        common::AutoClose autoClose;
        std::optional<double> closesAt;  // ms; none: still open after 10 s
    };
    // `true` takes the default of 6500 ms, -3000 closes after 3000 ms, and `false` or no value
    // leaves the alert to its button.
    const std::vector<Case> cases{{true, 6500}, {-3000.0, 3000}, {0.0, 0}, {false, {}}, {std::monostate{}, {}}};
    auto a = alerts();
    for (const auto& c : cases) {
        a.showAlert({.title = std::string("Hi"), .message = std::string("There"), .autoClose = c.autoClose});
        // Holds for a time of 0 as well: the alert is still open when showAlert returns and goes
        // once frames run.
        ASSERT_EQ(ui().openAlerts(), 1U);
        const double after = closedAfter(10000);
        if (c.closesAt) {
            EXPECT_EQ(ui().openAlerts(), 0U);
            EXPECT_GE(after, *c.closesAt - 1e-6);
            // Closing is seen only between frames, so the time may run over by a few of them, but
            // never under.
            EXPECT_LT(after, *c.closesAt + 100);
        } else {
            EXPECT_EQ(ui().openAlerts(), 1U);
            // An alert without a time would stay open and make the next case count two.
            ui().answer(1);
            frames(1);
        }
    }
}

TEST_F(AlertsTest, TitlesAndMessagesAreTextsOrNumbersAndOnlyOneButton) {
    auto a = alerts();
    a.showAlert({.title = std::monostate{}, .message = 12.0});
    a.showAlert({.title = std::string("Note"), .message = 2.5});
    const auto events = ui().takeEvents();
    ASSERT_EQ(events.size(), 2U);
    // Without a title there is no ": " before the message, and a whole number is written without
    // decimals.
    EXPECT_EQ(events[0].value, "12");
    EXPECT_EQ(events[1].value, "Note: 2.5");
}

TEST_F(AlertsTest, TheReviewPromptNeedsIos10Point3) {
    // "9.3.5" tells a comparison by number from one by text, where "9" would sort after "10".
    // Android 12.0 is high enough by number and is still refused for its platform.
    const std::vector<std::tuple<std::string, std::string, bool>> cases{
        {"ios", "10.2", false}, {"ios", "10.3", true},      {"ios", "12.4.1", true},   {"ios", "9.3.5", false},
        {"ios", "", false},     {"android", "12.0", false}, {"linux", "6.1.0", false},
    };
    for (const auto& [platformName, version, prompts] : cases) {
        auto a = alerts({platformName, version});
        a.askForReview();
        const auto events = ui().takeEvents();
        const std::string logged = logText.str();
        // Emptied after each case, since the check below compares the whole text with one message.
        logText.str("");
        EXPECT_EQ(!events.empty() && events[0].kind == "review", prompts) << platformName << " " << version;
        EXPECT_EQ(logged == "You need iOS 10.3 to test 'ask for review'.\n", !prompts)
            << platformName << " " << version;
    }
}

// The desktop's alerts: drawn by the engine, above everything, while the frames go on.
class DrawnAlertsTest : public AlertsTest {
  protected:
    // Replaces the engine the base fixture made. The old one is destroyed before the new one is
    // built, so the two never exist side by side on the same folders.
    DrawnAlertsTest() {
        engine.reset();
        platform::Services services;
        services.assets = root / "assets";
        services.documents = root / "documents";
        services.temporary = root / "temporary";
        services.photos = root / "photos";
        services.nativeUi = std::make_unique<platform::DesktopNativeUi>();
        engine = std::make_unique<platform::Engine>(std::move(services));
    }
    platform::DesktopNativeUi& desktop() { return dynamic_cast<platform::DesktopNativeUi&>(engine->nativeUi()); }
    // Press and release each get a frame of their own, so a tap moves the engine clock on by two
    // frames.
    void tap(platform::Point at) {
        engine->input().touchDown(1, at);
        frames(1);
        engine->input().touchUp(1, at);
        frames(1);
    }
};

TEST_F(DrawnAlertsTest, AnAlertIsDrawnAboveEverythingWhileTheGameRunsAndClosesByItselfOrByItsButton) {
    platform::Lifetime owner;
    int ticks = 0;
    // Ticks once a frame, which makes `ticks` a count of the frames that ran.
    engine->timers().start(owner.token(),
                           {.delay = 0, .iterations = 0, .onTick = [&](const platform::TimerEvent&) { ++ticks; }});
    auto a = alerts();
    a.showAlert({.title = std::string("Hi"), .message = std::string("There"), .autoClose = -3000.0});
    ASSERT_EQ(desktop().openAlerts().size(), 1U);
    // Held as a checked reference: once closed, the box is freed at the end of the frame.
    const platform::Ref<platform::DisplayObject> box(desktop().openAlerts().front());
    // Put on the stage after it, a rect is still drawn below it, and a touch on it reaches the alert's veil.
    int touchesBelow = 0;
    platform::Rect* below = rect(768, 400);
    below->setTouchListener([&](const platform::TouchEvent&) { return ++touchesBelow > 0; });
    frames(1);
    // Hides the fixture's `root`, which is a folder, for the rest of this test.
    platform::Group& root = engine->stage().root();
    EXPECT_EQ(&root.child(root.numChildren() - 1), box.get());
    tap({768, 400});
    EXPECT_EQ(touchesBelow, 0);
    const int before = ticks;
    frames(30);
    EXPECT_EQ(ticks - before, 30) << "every frame runs while the alert shows";
    // With the frame before the tap, the tap's two and the 30 above, these make 93 frames, about
    // 3100 ms at 30 frames a second, just past the 3000 ms asked for.
    frames(60);
    EXPECT_TRUE(desktop().openAlerts().empty()) << "closed by itself after 3000 ms";
    EXPECT_EQ(box.get(), nullptr);

    // The button closes it and tells its owner, in a later frame; a closed alert tells no one twice.
    int closed = 0;
    a.showAlert(
        {.message = std::string("Offline"), .button = "Ok", .onClose = [&] { ++closed; }, .owner = owner.token()});
    ASSERT_EQ(desktop().openAlerts().size(), 1U);
    const auto& buttons = dynamic_cast<platform::AlertBox*>(desktop().openAlerts().front())->buttons();
    ASSERT_EQ(buttons.size(), 1U);
    // Copied before the tap, because the box is freed once the tap has closed it.
    const platform::Bounds b = buttons.front()->contentBounds();
    tap({(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2});
    frames(1);
    EXPECT_EQ(closed, 1);
    EXPECT_TRUE(desktop().openAlerts().empty());
    // Leaves time for a second onClose, which would raise the count to 2.
    frames(5);
    EXPECT_EQ(closed, 1);
}

class ConnectivityTest : public testing_support::EngineTest {
  protected:
    using Reports = std::vector<common::Reachability>;
    Connectivity connectivity(std::string probe, std::string reach = {}) {
        return {engine->frameEvents(), {.probeHost = std::move(probe), .reachabilityHost = std::move(reach)}};
    }
    // Frames until the count of reports reaches `count`, for at most a wall-clock `seconds`; the
    // longest time one frame took.
    std::chrono::steady_clock::duration waitForReport(const Reports& reports, std::size_t count, double seconds = 1) {
        // Wall-clock time, not engine->now(): the connect runs on another thread, at a pace the
        // stepped engine clock knows nothing of.
        const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
        std::chrono::steady_clock::duration longest{};
        while (reports.size() < count && std::chrono::steady_clock::now() < until) {
            const auto started = std::chrono::steady_clock::now();
            frames(1);
            longest = std::max(longest, std::chrono::steady_clock::now() - started);
        }
        // Comes back in the same way after a report and after the time-out, so callers compare the
        // reports themselves.
        return longest;
    }
    // Lives as long as the test, for callbacks that should still be delivered; the test of a
    // dropped answer makes a shorter-lived one of its own.
    platform::Lifetime owner;
};

// A Reachability is either a bool or a text. This is the text, which is neither true nor false but
// still counts as online.
const common::Reachability notSupported = std::string(common::reachabilityNotSupported);

// No frame runs between the calls and the checks, so both reports must come during the calls
// themselves, unlike those of the tests with a host.
TEST_F(ConnectivityTest, WithoutAHostBothTestsSayAtOnceThatTheyAreNotSupportedWhichCountsAsOnline) {
    auto unset = connectivity({}, {});
    Reports connect, watch;
    unset.testConnection([&](const common::Reachability& r) { connect.push_back(r); }, owner.token());
    unset.testIsReachable([&](const common::Reachability& r) { watch.push_back(r); });
    EXPECT_EQ(connect, Reports{notSupported});
    EXPECT_EQ(watch, Reports{notSupported});
    EXPECT_TRUE(common::countsAsOnline(notSupported));
    EXPECT_TRUE(common::countsAsOnline(true));
    EXPECT_FALSE(common::countsAsOnline(false));
}

// The test runs off the event thread: whether the host accepts, refuses, or holds the connect
// until the time-out, no frame waits for it, and the answer comes in a later frame.
TEST_F(ConnectivityTest, TheConnectTestNeverHoldsAFrameAndAnswersInALaterOne) {
    const LoopbackPort refusing(false), open(true);
    platform::testing::Blackhole silent;
    struct Case {
        std::string host;
        double timeout;
        bool connects;
    };
    // A port that is no number is reported as false, like a refused connect, and not as "not
    // supported".
    const std::vector<Case> cases{{open.host(), 2, true},
                                  {refusing.host(), 2, false},
                                  {"127.0.0.1:notaport", 2, false},
                                  {silent.host(), 0.5, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.host);
        auto probe = connectivity(c.host);
        Reports reports;
        probe.testConnection([&](const common::Reachability& r) { reports.push_back(r); }, owner.token(), c.timeout);
        EXPECT_TRUE(reports.empty());  // never during the call
        // Allows a second beyond the connect's own time-out: the silent host gives up at 0.5 s and
        // is waited for until 1.5 s at most.
        const auto longest = waitForReport(reports, 1, c.timeout + 1);
        EXPECT_EQ(reports, Reports{c.connects});
        // Well under the 0.5 s the silent host holds its connect, so a frame that waited for it
        // would fail here.
        EXPECT_LT(longest, std::chrono::milliseconds(100));
    }
    // An answer whose owner has gone is dropped.
    auto probe = connectivity(open.host());
    Reports dropped;
    {
        // Gone at the end of this block, before any frame has run, so the answer of the open port
        // finds no owner.
        platform::Lifetime gone;
        probe.testConnection([&](const common::Reachability& r) { dropped.push_back(r); }, gone.token());
    }
    waitForReport(dropped, 1, 0.3);
    EXPECT_TRUE(dropped.empty());
}

TEST_F(ConnectivityTest, HostsParseWithAndWithoutPorts) {
    // No port means 80. Several colons without brackets are all host, so "::1" keeps its last
    // part, while "[::1]:81" gives port 81. An empty port, 0 and 99999 lie outside 1 to 65535 and
    // make the whole text invalid.
    const std::map<std::string, std::optional<std::pair<std::string, int>>> cases{
        {"example.org", std::pair{"example.org", 80}},
        {"example.org:8080", std::pair{"example.org", 8080}},
        {"[::1]:81", std::pair{"::1", 81}},
        {"::1", std::pair{"::1", 80}},
        {"", std::nullopt},
        {"host:", std::nullopt},
        {"host:0", std::nullopt},
        {"host:99999", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        const auto parsed = common::HostPort::parse(text);
        // Stops the test on a mismatch, so that `expected` surely has a value wherever it is read
        // below.
        ASSERT_EQ(parsed.has_value(), expected.has_value()) << text;
        if (!parsed) continue;
        EXPECT_EQ(parsed->host, expected->first) << text;
        EXPECT_EQ(parsed->port, expected->second) << text;
    }
}

TEST_F(ConnectivityTest, TheEnvironmentNamesTheHosts) {
    const std::map<std::string, std::string> env{{"QUILLOMER_PROBE_HOST", "probe.test:81"}};
    // The lookup is passed in, so the test reads its own map and does not depend on the variables
    // of the machine it runs on.
    const auto hosts = NetworkHosts::fromEnvironment([&](const char* name) -> std::optional<std::string> {
        auto it = env.find(name);
        return it == env.end() ? std::nullopt : std::optional(it->second);
    });
    EXPECT_EQ(hosts.probeHost, "probe.test:81");
    EXPECT_EQ(hosts.reachabilityHost, "");  // the build's default
    EXPECT_EQ(hosts.webUrl, "");
}

TEST_F(ConnectivityTest, TheWatchReportsOnceLaterAndOnlyToTheLatestTest) {
    const LoopbackPort open(true);
    Reports first, second;
    auto watching = connectivity({}, open.host());
    watching.testIsReachable([&](const common::Reachability& r) { first.push_back(r); });
    // Replaces the first watch before a frame has run, so only this callback may ever be told.
    watching.testIsReachable([&](const common::Reachability& r) { second.push_back(r); });
    EXPECT_TRUE(second.empty());  // never during the call
    waitForReport(second, 1);
    // Extra frames after the report, to catch a second one or a late one to `first`.
    frames(5);
    EXPECT_TRUE(first.empty());
    EXPECT_EQ(second, Reports{true});

    Reports stopped;
    watching.testIsReachable([&](const common::Reachability& r) { stopped.push_back(r); });
    // Stopped before any frame, while the report is still to come; it must be dropped, not just
    // delayed.
    watching.stopTestIsReachable();
    frames(10);
    EXPECT_TRUE(stopped.empty());
}

}  // namespace

/*
 * Loads web pages from a local test server into a view and checks the painted pixels, scrolling,
 * failures and limits. Routes are set on the server first, load() returns before any event, and
 * waitForEvent then steps the engine with short sleeps until the listener has gathered enough
 * events. Pixels are read either from the painted page itself or from a render of the stage, and
 * both have one pixel to two units. The last test calls nestingDepth on plain strings, without
 * engine or server.
 */
#include <gtest/gtest.h>
#include <stb/stb_image_write.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "net_server.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/web/page_painter.hpp"
#include "platform/web/web_view.hpp"

namespace platform::testing {
namespace {

// A PNG of one colour.
std::string png(int w, int h, std::uint8_t r, std::uint8_t g, std::uint8_t b) {
    std::vector<std::uint8_t> pixels;
    // Four bytes a pixel, fully opaque; this matches the 4 channels and the row length of w * 4
    // given to the writer below.
    for (int i = 0; i < w * h; ++i) pixels.insert(pixels.end(), {r, g, b, 255});
    std::string out;
    // The writer takes a plain function pointer, so the lambda can't capture and gets the string
    // through the context argument. It appends, since the data may come in more than one piece.
    stbi_write_png_to_func([](void* context, void* data,
                              int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
                           &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

struct WebViewTest : ::testing::Test {
    Engine engine{Services{}};
    NetServer server;
    std::vector<WebEvent> events;

    WebView* make(double w = 600, double h = 400) {
        auto* view = engine.webViews().create(nullptr, w, h);
        // The position is the centre: a view of 600 x 400 covers 100 to 700 across and 100 to 500
        // down.
        view->setPosition(400, 300);
        view->setListener([this](const WebEvent& e) { events.push_back(e); });
        return view;
    }
    // Frames, with a little wall time for the server, until an event comes.
    void waitForEvent(std::size_t count = 1) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (events.size() < count && std::chrono::steady_clock::now() < until) {
            engine.step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }
    // The page's pixel at a point of the page, in units; it is painted at the screen's two units to a pixel.
    static std::vector<int> pixel(const WebView& view, int x, int y) {
        const auto& page = *view.page();
        // Halves units into pixels, then takes four bytes a pixel: the point (10, 60) is column 5
        // of row 30. The page must not be null and the point must lie on it.
        const auto* p = &page.pixels[(static_cast<std::size_t>(y / 2) * page.width + x / 2) * 4];
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(WebViewTest, LaysOutThePageWithItsSheetsAndPictures) {
    server.route("/info.html",
                 "<html><head><link rel='stylesheet' href='style/site.css'>"
                 "<style>body{margin:0} .green{background:#00ff00;height:20px}</style>"
                 "<script>document.body.style.background='black'</script></head>"
                 "<body><div class='red'></div><div class='green'></div><img src='/pic.png' width='40' height='30'>"
                 "<p>Made for small hands.</p></body></html>",
                 "text/html");
    server.route("/style/site.css", ".red{background:#ff0000;height:25px}", "text/css");
    server.route("/pic.png", png(4, 4, 0, 0, 255), "image/png");
    // Reached through a redirect: its sheet is found beside where it really is.
    server.route("/parents/info",
                 NetServer::Route{NetServer::answer(302, "", "text/plain", "Location: /info.html\r\n")});
    auto* view = make();
    view->load(server.address("/parents/info"));
    EXPECT_TRUE(events.empty());
    waitForEvent();
    ASSERT_EQ(events.size(), 1U);
    EXPECT_EQ(events[0].phase, WebPhase::loaded) << events[0].error;
    ASSERT_NE(view->page(), nullptr);
    EXPECT_EQ(view->page()->width, 300) << "painted at the pixels the screen shows it at";
    // One CSS pixel is two units: the red block is 50 units, the green 40, the picture 80 x 60.
    EXPECT_EQ(pixel(*view, 10, 10), (std::vector<int>{255, 0, 0, 255}));
    EXPECT_EQ(pixel(*view, 10, 60), (std::vector<int>{0, 255, 0, 255}));
    EXPECT_EQ(pixel(*view, 40, 120), (std::vector<int>{0, 0, 255, 255}));
    EXPECT_EQ(pixel(*view, 300, 120), (std::vector<int>{255, 255, 255, 255})) << "the script never ran";
    // The text is drawn somewhere below the picture.
    bool ink = false;
    // Searches for a dark pixel instead of a fixed one, as the place of the letters depends on the
    // font.
    for (int y = 150; y < 2 * view->page()->height && !ink; y += 2)
        for (int x = 0; x < 600 && !ink; x += 2) ink = pixel(*view, x, y)[0] < 128;
    EXPECT_TRUE(ink);
}

TEST_F(WebViewTest, ATallPageScrollsWithADragWithinItsLength) {
    server.route("/tall.html", "<body style='margin:0'><div style='height:1000px;background:#123456'></div></body>",
                 "text/html");
    auto* view = make(600, 400);
    view->load(server.address("/tall.html"));
    waitForEvent();
    ASSERT_NE(view->page(), nullptr);
    // 1000 CSS pixels are 2000 units, less the 400 the view shows at once.
    EXPECT_EQ(view->maxScroll(), 2000 - 400);
    auto drag = [&](double fromY, double toY) {
        engine.input().touchDown(0, {400, fromY});
        // A step after each touch call lets the view see down, move and up on frames of their own.
        engine.step();
        engine.input().touchMove(0, {400, toY});
        engine.step();
        engine.input().touchUp(0, {400, toY});
        engine.step();
    };
    drag(450, 250);
    EXPECT_EQ(view->scroll(), 200);
    // Adds 150 to the 200 already scrolled. The drag ends at y = 0, above the view's upper edge at
    // 100.
    drag(150, 0);  // the finger leaves the view and the page still follows it
    EXPECT_EQ(view->scroll(), 350);
    // Asks for 5100 units more and stops at the greatest scroll; the next drag stops at 0 in the
    // same way.
    drag(100, -5000);
    EXPECT_EQ(view->scroll(), 1600);
    drag(100, 5000);
    EXPECT_EQ(view->scroll(), 0);
}

TEST_F(WebViewTest, DrawnInItsBoxFromWhereItIsScrolled) {
    server.route("/bands.html",
                 "<body style='margin:0'><div style='height:300px;background:#ff0000'></div>"
                 "<div style='height:700px;background:#0000ff'></div></body>",
                 "text/html");
    auto* view = make(600, 400);  // content 100..700 x 100..500
    view->load(server.address("/bands.html"));
    waitForEvent();
    ASSERT_NE(view->page(), nullptr);
    // One pixel to two content units.
    auto at = [&](double x, double y) {
        const Texture shot = renderStage(engine.stage(), 768, 1024);
        const auto* p =
            &shot.pixels[(static_cast<std::size_t>(y / 2) * shot.width + static_cast<std::size_t>(x / 2)) * 4];
        return std::vector<int>{p[0], p[1], p[2]};
    };
    const std::vector<int> red{255, 0, 0}, blue{0, 0, 255};
    EXPECT_EQ(at(400, 120), red);
    // 380 units down the page, still within the 600 units of red.
    EXPECT_EQ(at(400, 480), red);
    view->setScroll(700);  // the page from 700 to 1100 units: blue from 600 on
    EXPECT_EQ(at(400, 120), blue);
    EXPECT_EQ(at(690, 480), blue);
    EXPECT_NE(at(400, 520), blue) << "nothing below the box";
    EXPECT_NE(at(720, 300), blue) << "nothing beside it";

    // A page taller than a texture may be is painted in bands, drawn across their seams.
    server.route("/long.html",
                 "<body style='margin:0'><div style='height:4150px;background:#ff0000'></div>"
                 "<div style='height:1000px;background:#0000ff'></div></body>",
                 "text/html");
    view->load(server.address("/long.html"));
    waitForEvent(2);
    EXPECT_EQ(view->pageHeight(), 10300);
    // 5150 pixels of page at 4096 to a band: one full band and one with the remaining 1054.
    EXPECT_EQ(view->bands().size(), 2U);
    view->setScroll(8000);  // the seam is at 8192 units (4096 pixels), red turns blue at 8300
    // The three rows show the page at 8050, 8250 and 8350 units: red from the first band, red from
    // the second beyond the seam, and blue below the change.
    EXPECT_EQ(at(400, 150), red);
    EXPECT_EQ(at(400, 350), red);
    EXPECT_EQ(at(400, 450), blue);
}

TEST_F(WebViewTest, AFailedLoadLeavesItEmpty) {
    server.route("/ok.html", "<p>fine</p>", "text/html");
    // Promises 500 bytes and sends 8, so a page that breaks off must count as failed and not be
    // shown in part.
    server.route("/cut.html", NetServer::Route{"HTTP/1.1 200 OK\r\nContent-Length: 500\r\n\r\n<p>half"});
    const char* failures[] = {"/missing.html", "/cut.html", "file:///etc/hostname", "about:blank", "javascript:1"};
    auto* view = make();
    for (const char* where : failures) {
        // Each round starts from a page that did load, so an empty view afterwards comes from the
        // failing load and not from the round before.
        view->load(server.address("/ok.html"));
        waitForEvent(events.size() + 1);
        ASSERT_NE(view->page(), nullptr);
        const std::string url = where[0] == '/' ? server.address(where) : std::string(where);
        view->load(url);
        EXPECT_EQ(view->page(), nullptr) << "a new load empties the view at once";
        // Counted after load(), which relies on no event coming inside the call: one that did
        // would be included here and the wait would run out.
        const auto before = events.size();
        waitForEvent(before + 1);
        ASSERT_EQ(events.size(), before + 1) << url;
        EXPECT_EQ(events.back().phase, WebPhase::failed) << url;
        // The event names the address as it was given to load().
        EXPECT_EQ(events.back().url, url);
        EXPECT_EQ(view->page(), nullptr) << url;
    }
}

TEST_F(WebViewTest, LocalPicturesAreNeverReadBrokenOnesLeaveAGapAndARemovedViewHearsNothing) {
    server.route("/local.html",
                 "<body style='margin:0'><img src='file:///picture.png' width='10' height='10'>"
                 "<img src='/gone.png' width='10' height='10'><img src='/junk.png' width='10' height='10'>"
                 "<div style='height:10px;background:#ff0000'></div></body>",
                 "text/html");
    server.route("/junk.png", "no picture at all", "image/png");
    server.route("/slow.html", NetServer::Route{NetServer::answer(200, "<p>late</p>", "text/html"), 300});
    auto* view = make();
    view->load(server.address("/local.html"));
    waitForEvent();
    ASSERT_EQ(events.size(), 1U);
    // Pictures that can't be had don't fail the page: it is loaded all the same.
    EXPECT_EQ(events[0].phase, WebPhase::loaded);
    EXPECT_EQ(server.requests(), 3) << "the page and its two remote pictures, never the local one";
    ASSERT_NE(view->page(), nullptr);
    // Lies in the first picture's box of 20 x 20 units, where the page's white shows through.
    EXPECT_EQ(pixel(*view, 5, 5), (std::vector<int>{255, 255, 255, 255}));

    view->load(server.address("/slow.html"));
    // Removed with the answer still on its way. The loop below goes on for at least 450 ms, so the
    // late page has time to arrive and would be noticed.
    view->removeSelf();
    for (int i = 0; i < 30; ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
    EXPECT_EQ(events.size(), 1U);
}

TEST_F(WebViewTest, AHostilePageFailsQuicklyInsteadOfHoldingTheFrames) {
    std::string deep;
    // 20000 elements inside one another and none closed, a short text that would make a very deep
    // tree.
    for (int i = 0; i < 20000; ++i) deep += "<div>";
    server.route("/deep.html", deep, "text/html");
    // 3 MiB of plain text: no nesting at all, so here it is the size that has to be refused.
    server.route("/huge.html", std::string(3 << 20, 'a'), "text/html");
    auto* view = make();
    for (const char* path : {"/deep.html", "/huge.html"}) {
        const auto started = std::chrono::steady_clock::now();
        view->load(server.address(path));
        waitForEvent(events.size() + 1);
        EXPECT_EQ(events.back().phase, WebPhase::failed) << path;
        // Tighter than the five seconds waitForEvent allows, so a page that fails slowly is caught
        // as well.
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(2)) << path;
    }
}

TEST(PageNesting, CountsElementsAsWritten) {
    struct Case {
        const char* html;
        int depth;
    };
    // Text in comments and scripts doesn't count, however much it looks like tags. In the second
    // case the list alone counts, and its items without an end add nothing. In the last, the slash
    // closes the inner element at once; taken as open, it would make the depth 3.
    const Case cases[] = {
        {"<html><body><div><span>x</span></div></body></html>", 4},
        {"<!DOCTYPE html><ul><li>a<li>b<li>c</ul><br><img src=x><hr/>", 1},  // ends left out, void elements
        {"<div><!-- <div><div><div> --></div>", 1},
        {"<script>if (a<b) { x = '<div><div>' }</script><div></div>", 1},
        {"<div><div/><div></div></div>", 2},
    };
    for (const auto& c : cases) EXPECT_EQ(nestingDepth(c.html), c.depth) << c.html;
}

}  // namespace
}  // namespace platform::testing

/*
 * Plays a video over real HTTP from a small server in the same process. LoopbackServer listens on
 * the loopback address and answers one connection at a time on its own thread, while the test
 * thread steps the engine and collects the view's events. The two threads share the atomic stop
 * flag and request count; the video itself is set before the thread starts and isn't changed
 * after. Since network traffic takes wall time, stepUntil sleeps between frames, and the tests
 * assert afterwards that the event really came.
 */
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/engine.hpp"
#include "platform/video/video.hpp"

namespace platform::testing {
namespace {

// A web server on the loopback address with one video at /loading.mp4 and a redirect to it at /moved. It answers a
// bounded number of requests and stops with the test.
class LoopbackServer {
  public:
    explicit LoopbackServer(std::string video) : video_(std::move(video)) {
        listener_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        // Port 0 lets the system choose a free port, so runs side by side don't collide;
        // getsockname then tells which one it was.
        address.sin_port = 0;
        bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        listen(listener_, 8);
        socklen_t length = sizeof address;
        getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        // Started last: the socket already listens and the port is known, so a client that
        // connects before the thread runs waits in the queue.
        thread_ = std::thread([this] { serve(); });
    }

    ~LoopbackServer() {
        stop_ = true;
        // Joined before the socket is closed, because serve() still polls and accepts on it.
        thread_.join();
        close(listener_);
    }

    [[nodiscard]] std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int requests() const { return requests_; }

  private:
    void serve() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && requests_ < 50 && std::chrono::steady_clock::now() < deadline) {
            pollfd waiting{listener_, POLLIN, 0};
            // Waits at most 50 ms at a time, so that the stop flag and the deadline are looked at
            // regularly even when no client comes.
            if (poll(&waiting, 1, 50) <= 0) continue;
            const int client = accept(listener_, nullptr, nullptr);
            if (client < 0) continue;
            // Counts accepted connections, before the request is read. As each gets one answer and
            // is closed, a redirect and its target make two.
            ++requests_;
            answer(client);
            close(client);
        }
    }

    void answer(int client) const {
        std::string request;
        char buffer[2048];
        // A request may arrive in pieces, so reading goes on to the blank line that ends the
        // headers. A client that hangs up earlier gets no answer.
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        std::string head;
        std::string body;
        // The space after the path makes the match exact: "/moved2" doesn't pass for "/moved".
        if (request.rfind("GET /moved ", 0) == 0) {
            head = "HTTP/1.1 302 Found\r\nLocation: /loading.mp4\r\nContent-Length: 0\r\n";
        } else if (request.rfind("GET /loading.mp4 ", 0) == 0) {
            std::size_t from = 0;
            if (const auto range = request.find("Range: bytes="); range != std::string::npos) {
                // Skips the 13 characters of "Range: bytes=" and reads up to the first non-digit,
                // so "bytes=400-" gives 400. An end of the range is ignored: the answer runs to
                // the end of the video.
                from = std::stoul(request.substr(range + 13));
            }
            // substr throws for a start beyond the end, so the start is held to the size.
            from = std::min(from, video_.size());
            body = video_.substr(from);
            // For a video of 1000 bytes asked from 400, this says "bytes 400-999/1000" and the
            // length below is 600. A start of 0 gets the plain 200 answer with everything.
            head = from > 0 ? "HTTP/1.1 206 Partial Content\r\nContent-Range: bytes " + std::to_string(from) + "-" +
                                  std::to_string(video_.size() - 1) + "/" + std::to_string(video_.size()) + "\r\n"
                            : std::string("HTTP/1.1 200 OK\r\n");
            head +=
                "Content-Type: video/mp4\r\nAccept-Ranges: bytes\r\nContent-Length: " + std::to_string(body.size()) +
                "\r\n";
        } else {
            head = "HTTP/1.1 404 Not Found\r\nContent-Length: 0\r\n";
        }
        const std::string reply = head + "Connection: close\r\n\r\n" + body;
        std::size_t sent = 0;
        while (sent < reply.size()) {
            // send may take just part of the data, hence the loop. MSG_NOSIGNAL turns a client
            // that has hung up into an error return; without it the signal would end the whole
            // test program.
            const ssize_t n = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    std::string video_;
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_ = false;
    std::atomic<int> requests_ = 0;
    std::thread thread_;
};

std::string bakedLoadingVideo() {
    const char* baked = std::getenv("QUILLOMER_ASSETS");
    const std::filesystem::path from =
        baked != nullptr ? std::filesystem::path(baked) : std::filesystem::path("assets");
    std::ifstream in(from / "navigation/myImages/navLoading/loading.mp4", std::ios::binary);
    // A file that can't be opened reads as an empty string, which the caller has to check for.
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Heard {
    VideoPhase phase;
    int code;
};

// Steps the engine (letting the wall clock run, as a window would) until `done` or about ten seconds have passed.
template <typename Done>
void stepUntil(Engine& engine, Done done) {
    // Gives up without a word after 1000 rounds of 10 ms, so callers have to check the condition
    // again themselves.
    for (int i = 0; i < 1000 && !done(); ++i) {
        engine.step();
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}

TEST(VideoRemote, PlaysFromAnAddressFollowingARedirect) {
    const std::string video = bakedLoadingVideo();
    ASSERT_FALSE(video.empty());
    // Declared before the engine and so destroyed after it: the server stands as long as the
    // engine may still be reading from it.
    LoopbackServer server(video);
    Engine engine(Services{});
    std::vector<Heard> heard;
    VideoView* view = engine.videos().create(nullptr, 320, 240);
    view->setListener([&](const VideoEvent& e) { heard.push_back({e.phase, e.errorCode}); });
    view->loadRemote(server.address("/moved"));
    view->play();
    EXPECT_TRUE(heard.empty());

    stepUntil(engine, [&] { return !heard.empty(); });
    ASSERT_FALSE(heard.empty());
    EXPECT_EQ(heard[0].phase, VideoPhase::ready);
    EXPECT_GE(server.requests(), 2) << "the redirect and the video";
    stepUntil(engine, [&] { return heard.size() > 1; });
    // Exactly two: the redirect brings no event of its own.
    ASSERT_EQ(heard.size(), 2U);
    EXPECT_EQ(heard[1].phase, VideoPhase::ended);
    // The last picture stays after the end.
    EXPECT_TRUE(view->picture() != nullptr);
}

TEST(VideoRemote, AnAddressThatAnswersNoVideoFails) {
    LoopbackServer server("");
    Engine engine(Services{});
    std::vector<Heard> heard;
    VideoView* view = engine.videos().create(nullptr, 320, 240);
    view->setListener([&](const VideoEvent& e) { heard.push_back({e.phase, e.errorCode}); });
    view->loadRemote(server.address("/nothing-here.mp4"));
    stepUntil(engine, [&] { return !heard.empty(); });
    ASSERT_EQ(heard.size(), 1U);
    EXPECT_EQ(heard[0].phase, VideoPhase::failed);
    EXPECT_EQ(heard[0].code, video_error::cannotOpen);
}

}  // namespace
}  // namespace platform::testing

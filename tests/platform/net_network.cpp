/*
 * Drives the network client against a small web server on the loopback address and checks both
 * what its answers hold and when they arrive. The helpers start a request, confirm that nothing
 * was answered inside the call, then poll with short sleeps until the listener has stored an
 * answer in a local variable. That variable has no lock, so the tests rely on listeners running
 * inside poll on the test's own thread. The server works on threads of its own and counts the
 * connections it takes, which lets a test show that a refused request was not sent.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

#include "net_server.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"
#include "platform/net/network.hpp"

namespace platform::testing {
namespace {

namespace fs = std::filesystem;

class NetworkTest : public ::testing::Test {
  protected:
    // The process id and the test's name make the folder unique, so tests running side by side in
    // several processes don't share files. Of the four folders only tmp is created here, as the
    // downloads go there.
    NetworkTest()
        : root_(fs::temp_directory_path() / ("net-" + std::to_string(::getpid()) + "-" +
                                             ::testing::UnitTest::GetInstance()->current_test_info()->name())),
          files_(FolderPaths{root_ / "res", root_ / "docs", root_ / "tmp", root_ / "photos"}, nullptr),
          network_(files_) {
        fs::create_directories(root_ / "tmp");
    }
    // The body runs before the members are destroyed, so the client and the server still exist
    // while the folder is deleted.
    ~NetworkTest() override { fs::remove_all(root_); }

    // Polls as the engine would, a frame at a time, until the answer comes.
    std::optional<HttpAnswer> wait(const std::optional<HttpAnswer>& got, int maxMs = 5000) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(maxMs);
        // The argument is a reference to the caller's variable, which the listener fills during
        // poll, so the condition sees the change. When the time runs out the result is empty, and
        // the caller reports it.
        while (!got && std::chrono::steady_clock::now() < until) {
            network_.poll();
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        return got;
    }
    HttpAnswer get(const std::string& url, double timeoutMs = 5000) {
        std::optional<HttpAnswer> got;
        network_.get(owner_.token(), {.url = url, .timeoutMs = timeoutMs}, [&](const HttpAnswer& a) { got = a; });
        // ASSERT macros can't be used in a function that returns a value. The helper therefore
        // notes the failure, goes on, and hands back a default answer if none came.
        EXPECT_FALSE(got) << "answered inside the call";
        auto answer = wait(got);
        EXPECT_TRUE(answer) << url;
        return answer.value_or(HttpAnswer{});
    }
    HttpAnswer download(const std::string& url, const std::string& name) {
        std::optional<HttpAnswer> got;
        network_.download(owner_.token(), {.url = url, .fileName = name, .timeoutMs = 5000},
                          [&](const HttpAnswer& a) { got = a; });
        EXPECT_FALSE(got) << "answered inside the call";
        auto answer = wait(got);
        EXPECT_TRUE(answer) << url;
        return answer.value_or(HttpAnswer{});
    }

    // The order matters: files_ is built from root_ and network_ from files_. Destruction runs
    // backwards, so the server joins its threads first and the client goes before the files it
    // uses.
    fs::path root_;
    Files files_;
    Network network_;
    Lifetime owner_;
    NetServer server_;
};

TEST_F(NetworkTest, GetAnswersWithStatusAndBodyInALaterPoll) {
    server_.route("/hello", "a body");
    // The server cuts the path at the question mark before looking it up, so "/moved?x=1" finds
    // this route. The client has to follow the relative Location and report the final 200, not the
    // 302.
    server_.route("/moved", NetServer::Route{NetServer::answer(302, "", "text/plain", "Location: /hello\r\n")});
    for (const char* path : {"/hello", "/moved?x=1"}) {
        const auto answer = get(server_.address(path));
        EXPECT_TRUE(answer.ok) << path << answer.error;
        EXPECT_EQ(answer.status, 200) << path;
        EXPECT_EQ(answer.body, "a body") << path;
    }
    // A 404 is still a complete answer, so ok is true and the caller has to look at the status.
    const auto missing = get(server_.address("/nothing"));
    EXPECT_TRUE(missing.ok);
    EXPECT_EQ(missing.status, 404);
}

TEST_F(NetworkTest, FailuresEndInAFailedAnswerNeverInTheCall) {
    // The delay of 1500 ms is longer than both the 300 ms given to each request and the 1200 ms
    // allowed below. The case passes only if the client gives up by itself.
    server_.route("/slow", NetServer::Route{NetServer::answer(200, "late"), 1500});
    // Says 100 bytes and sends 9.
    server_.route("/cut", NetServer::Route{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n123456789"});
    for (const char* target : {"file:///etc/hostname", "ftp://127.0.0.1/x", "gopher://127.0.0.1/"})
        server_.route(
            std::string("/to-") + target[0],
            NetServer::Route{NetServer::answer(302, "", "text/plain", std::string("Location: ") + target + "\r\n")});
    struct Case {
        std::string url;
        bool timedOut;
    };
    const Case cases[] = {
        {server_.address("/slow"), true},     {server_.address("/cut"), false},
        {server_.address("/to-f"), false},  // a redirect to a file
        {server_.address("/to-g"), false},  // and to other schemes
        {"file:///etc/hostname", false},      {"ftp://127.0.0.1/", false},
        {"javascript:alert(1)", false},       {"http://", false},
        {"http://127.0.0.1:1/closed", false},
    };
    for (const auto& c : cases) {
        const auto started = std::chrono::steady_clock::now();
        const auto answer = get(c.url, 300);
        EXPECT_FALSE(answer.ok) << c.url;
        // For "/cut" nine bytes did arrive, but a body that ends early is not handed over in part.
        EXPECT_TRUE(answer.body.empty()) << c.url;
        EXPECT_FALSE(answer.error.empty()) << c.url;
        EXPECT_EQ(answer.timedOut, c.timedOut) << c.url;
        EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::milliseconds(1200)) << c.url;
    }
}

TEST_F(NetworkTest, DownloadIsRenamedIntoPlaceOnlyWhenWhole) {
    const std::string picture(200000, 'p');
    server_.route("/icon.png", picture, "image/png");
    server_.route("/cut", NetServer::Route{"HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\nabc"});

    // The file's name comes from the request and not from the address, which ends in icon.png and
    // a query.
    const auto whole = download(server_.address("/icon.png?timeStamp=1"), "app_icon.png");
    EXPECT_TRUE(whole.ok) << whole.error;
    EXPECT_EQ(whole.file, "app_icon.png");
    EXPECT_EQ(files_.read(Folder::temporary, "app_icon.png", 1 << 20).data, picture);

    // A failed or refused download leaves the old file as it was, and writes nothing else.
    for (const char* path : {"/cut", "/nothing"}) {
        const auto failed = download(server_.address(path), "app_icon.png");
        // Only the file name is checked, because one of the two is a 404, which get reports as ok.
        // An empty name tells the caller that nothing was stored.
        EXPECT_TRUE(failed.file.empty()) << path;
    }
    EXPECT_EQ(files_.read(Folder::temporary, "app_icon.png", 1 << 20).data, picture);
    // Exactly one entry means that no partly written file was left beside the old one.
    EXPECT_EQ(files_.list(Folder::temporary), std::vector<std::string>{"app_icon.png"});
}

TEST_F(NetworkTest, ADownloadNameThatIsNotOnePlainComponentFailsWithoutARequest) {
    server_.route("/x", "evil");
    for (const char* name : {"../x", "a/b", "/tmp/x", "..", ".", "", "a\\b", "x\n"}) {
        // The route exists and would answer 200, so a failure here can come only from the name.
        const auto answer = download(server_.address("/x"), name);
        EXPECT_FALSE(answer.ok) << name;
        EXPECT_TRUE(answer.file.empty()) << name;
    }
    EXPECT_EQ(server_.requests(), 0);
    // This is where "../x" would land when taken from the tmp folder.
    EXPECT_FALSE(fs::exists(root_ / "x"));
    EXPECT_TRUE(files_.list(Folder::temporary).empty());
}

TEST_F(NetworkTest, ListenersDieWithTheirOwnerAndCancelIsSilent) {
    server_.route("/a", "a");
    int heard = 0;
    std::optional<HttpAnswer> last;
    {
        // This owner ends before the first poll, so its listener must stay silent even though the
        // request was started.
        Lifetime owner;
        network_.get(owner.token(), {.url = server_.address("/a")}, [&](const HttpAnswer&) { ++heard; });
    }
    const int cancelled =
        network_.get(owner_.token(), {.url = server_.address("/a")}, [&](const HttpAnswer&) { ++heard; });
    network_.cancel(cancelled);
    // A refusal is cancellable too, and a listener may cancel an answer due in the same poll.
    const int refused = network_.get(owner_.token(), {.url = "ftp://x/"}, [&](const HttpAnswer&) { ++heard; });
    network_.cancel(refused);
    int second = 0;
    // The listener reads second by reference, and the next line sets it. That works because a
    // refusal is not reported inside the call. The first refusal has to be heard before the second
    // for the cancel to come in time.
    network_.get(owner_.token(), {.url = "ftp://y/"}, [&](const HttpAnswer&) { network_.cancel(second); });
    second = network_.get(owner_.token(), {.url = "ftp://z/"}, [&](const HttpAnswer&) { ++heard; });
    network_.get(owner_.token(), {.url = server_.address("/a")}, [&](const HttpAnswer& a) { last = a; });
    EXPECT_TRUE(wait(last));
    // Further polls after the real answer give a stray one the chance to show up in heard.
    for (int i = 0; i < 20; ++i) network_.poll();
    EXPECT_EQ(heard, 0);
    EXPECT_EQ(network_.pending(), 0U);
}

TEST_F(NetworkTest, AnswersComeInAFrameAfterTheCallEvenWhenTheTransferEndsSooner) {
    server_.route("/quick", "q");
    long frame = 7;
    // The client asks this function for the current frame. The variable is captured by reference,
    // so assigning to it moves the client to another frame.
    Network framed(files_, [&] { return frame; });
    std::vector<long> heardIn;
    auto listener = [&](const HttpAnswer&) { heardIn.push_back(frame); };
    framed.get(owner_.token(), {.url = server_.address("/quick")}, listener);
    framed.get(owner_.token(), {.url = "ftp://refused/"}, listener);
    // However often this frame polls, and however quickly the server answers, nothing comes yet.
    for (int i = 0; i < 40; ++i) {
        framed.poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_TRUE(heardIn.empty());
    frame = 8;
    // A single poll in frame 8 has to deliver both the finished transfer and the refusal.
    framed.poll();
    EXPECT_EQ(heardIn, (std::vector<long>{8, 8}));
}

TEST(NetworkNames, AddressesAndFileNames) {
    EXPECT_TRUE(isWebAddress("https://example.org/a"));
    EXPECT_TRUE(isWebAddress("HTTP://example.org"));
    for (const char* bad : {"", "example.org", "file:///x", "https:/x", "http:///x", "http://a b", "data:text/html,x"})
        EXPECT_FALSE(isWebAddress(bad)) << bad;
    EXPECT_TRUE(isPlainFileName("quillomer_icon.png"));
    // Only the whole names "." and ".." are special; a longer name may begin with dots.
    EXPECT_TRUE(isPlainFileName("..x"));
}

}  // namespace
}  // namespace platform::testing

#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/lifetime.hpp"

namespace platform {

class Files;

// What a request or a download ends with. `ok` is the transfer itself: the whole answer arrived
// (whatever its status). A download's file is written only when the whole answer came with a
// status of 200 to 299, and `file` then names it in the temporary folder.
struct HttpAnswer {
    bool ok = false;
    bool timedOut = false;
    int status = 0;     // the last answer's HTTP status; 0 when none came
    std::string body;   // a request's whole body (empty for downloads and failures)
    std::string file;   // a download's file name in the temporary folder, when written
    std::string error;  // why it failed, for reports
    std::string url;    // where the answer came from, after redirects
};

using HttpListener = std::function<void(const HttpAnswer&)>;

struct HttpRequest {
    std::string url;
    double timeoutMs = 30000;
    long maxBytes = 0;  // a longer body fails the request; 0: the network's own limit
};

struct DownloadRequest {
    std::string url;
    std::string fileName;  // one plain name in the temporary folder
    double timeoutMs = 30000;
};

// Whether the address is an http or https one; nothing else is ever fetched.
[[nodiscard]] bool isWebAddress(std::string_view address);
// One plain file-name component: not empty, not "." or "..", no separator, no control character.
[[nodiscard]] bool isPlainFileName(std::string_view name);

// Asynchronous GETs and downloads. Transfers run while the engine polls once a frame and never
// block it; every answer (refusals included) comes on the event thread in a poll of a later
// frame than the call that started it. Certificates are verified; only http and https are
// spoken, redirects included; a listener dies with its owner, which every request names.
class Network {
  public:
    // `frame` tells the engine's frame; without it every poll counts as a frame.
    explicit Network(Files& files, std::function<long()> frame = {});
    ~Network();
    Network(const Network&) = delete;
    Network& operator=(const Network&) = delete;

    // Each returns an id for `cancel`.
    int get(LifeToken owner, HttpRequest request, HttpListener listener);
    int download(LifeToken owner, DownloadRequest request, HttpListener listener);
    // Silently drops a transfer; its listener is never called.
    void cancel(int id);

    // Moves every transfer on without waiting and delivers what has ended.
    void poll();
    [[nodiscard]] std::size_t pending() const;

    // Told the address of every request (for the driver's events).
    void setRequestObserver(std::function<void(const std::string&)> observer) { observer_ = std::move(observer); }
    // The certificate bundle to trust in place of the system's (for tests).
    void setCertificateFile(std::string file) { caFile_ = std::move(file); }

    // Limits on what is kept of an answer: anything longer fails. A request may ask for less.
    static constexpr long maxBodyBytes = 16L << 20;
    static constexpr long maxDownloadBytes = 64L << 20;
    static constexpr long maxRedirects = 5;

  private:
    struct Impl;
    int start(std::string url, std::string fileName, double timeoutMs, long limit, HttpListener listener,
              LifeToken owner, bool isDownload);

    [[nodiscard]] long frameNow() const { return frame_ ? frame_() : polls_; }

    std::unique_ptr<Impl> impl_;
    std::function<long()> frame_;
    long polls_ = 0;
    std::function<void(const std::string&)> observer_;
    std::string caFile_;
};

}  // namespace platform

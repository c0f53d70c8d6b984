#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace platform::testing {

// A listening socket on the loopback address at a free port.
inline int listenOnLoopback(int& port) {
    const int listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address);
    listen(listener, 16);
    socklen_t length = sizeof address;
    getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length);
    port = ntohs(address.sin_port);
    return listener;
}

// The next connection, or -1 when none came within a short while (so a server can stop).
inline int acceptSoon(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    if (poll(&waiting, 1, 20) <= 0) return -1;
    return accept(listener, nullptr, nullptr);
}

// A loopback port at a free port: listening (connects are taken, and never answered), or bound
// and not listening (every connect is refused).
class LoopbackPort {
  public:
    explicit LoopbackPort(bool listening) {
        fd_ = socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address);
        if (listening) listen(fd_, 4);
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~LoopbackPort() { close(fd_); }
    LoopbackPort(const LoopbackPort&) = delete;
    LoopbackPort& operator=(const LoopbackPort&) = delete;
    [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    int fd_ = -1;
    int port_ = 0;
};

// A listener whose queue is full: a connect to it waits until its time runs out.
class Blackhole {
  public:
    Blackhole() {
        listener_ = listenOnLoopback(port_);
        ::listen(listener_, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = htons(static_cast<std::uint16_t>(port_));
        for (int& fd : fillers_) {
            fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
            ::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        }
    }
    ~Blackhole() {
        for (int fd : fillers_) close(fd);
        close(listener_);
    }
    Blackhole(const Blackhole&) = delete;
    Blackhole& operator=(const Blackhole&) = delete;
    [[nodiscard]] std::string host() const { return "127.0.0.1:" + std::to_string(port_); }

  private:
    int listener_ = -1;
    int port_ = 0;
    int fillers_[4]{};
};

// A small web server on the loopback address for the network and web view tests. Each path
// answers with raw bytes (head and body as written, so a test can lie about lengths), after an
// optional delay; an unknown path gets a 404. Every connection has a thread of its own, so a slow
// answer holds up nothing else. It stops with the test.
class NetServer {
  public:
    struct Route {
        std::string raw;  // everything sent back
        int delayMs = 0;  // before anything is sent
    };

    NetServer() {
        listener_ = listenOnLoopback(port_);
        thread_ = std::thread([this] { serve(); });
    }

    ~NetServer() {
        stop_ = true;
        thread_.join();
        for (auto& t : clients_) t.join();
        close(listener_);
    }

    // A whole answer with a right length.
    static std::string answer(int status, const std::string& body, const std::string& type = "text/plain",
                              const std::string& extraHead = {}) {
        return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: " + type +
               "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n" + extraHead + "\r\n" +
               body;
    }

    void route(const std::string& path, Route r) {
        std::lock_guard lock(mutex_);
        routes_[path] = std::move(r);
    }
    void route(const std::string& path, const std::string& body, const std::string& type = "text/plain") {
        route(path, Route{answer(200, body, type)});
    }

    [[nodiscard]] std::string address(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    [[nodiscard]] int requests() const { return requests_; }

  private:
    void serve() {
        while (!stop_) {
            const int client = acceptSoon(listener_);
            if (client < 0) continue;
            ++requests_;
            clients_.emplace_back([this, client] {
                handle(client);
                close(client);
            });
        }
    }

    void handle(int client) {
        std::string request;
        char buffer[2048];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t n = recv(client, buffer, sizeof buffer, 0);
            if (n <= 0) return;
            request.append(buffer, static_cast<std::size_t>(n));
        }
        const auto start = request.find(' ') + 1;
        std::string path = request.substr(start, request.find(' ', start) - start);
        path = path.substr(0, path.find('?'));
        Route r{answer(404, "not here")};
        {
            std::lock_guard lock(mutex_);
            if (auto it = routes_.find(path); it != routes_.end()) r = it->second;
        }
        const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(r.delayMs);
        while (!stop_ && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        std::size_t sent = 0;
        while (sent < r.raw.size()) {
            const ssize_t n = send(client, r.raw.data() + sent, r.raw.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
        shutdown(client, SHUT_WR);
    }

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::atomic<int> requests_{0};
    std::mutex mutex_;
    std::map<std::string, Route> routes_;
    std::thread thread_;
    std::vector<std::thread> clients_;
};

}  // namespace platform::testing

/*
 * Tests whether a host accepts a TCP connection without holding up the event thread. A probe
 * parses the host text, resolves it and tries the addresses in turn on a detached thread, all
 * against one deadline, and leaves its result in a record guarded by a mutex. A frame callback
 * polls that record and passes the result to the listener on the event thread. Lifetime tokens
 * decide whether the listener is still to be called: the watch uses one kept here, the connect
 * test one given by its caller.
 */
#include "common/connectivity.hpp"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/time/transitions.hpp"

#ifndef QUILLOMER_DEFAULT_WEB_URL
#define QUILLOMER_DEFAULT_WEB_URL ""
#endif
#ifndef QUILLOMER_DEFAULT_PROBE_HOST
#define QUILLOMER_DEFAULT_PROBE_HOST ""
#endif
#ifndef QUILLOMER_DEFAULT_REACHABILITY_HOST
#define QUILLOMER_DEFAULT_REACHABILITY_HOST ""
#endif

namespace common {

namespace {

using Clock = std::chrono::steady_clock;

// How long the watch gives its host before it reports the network as unreachable.
constexpr double watchSeconds = 5;

// Room for an IPv4 or an IPv6 address; length tells connect how many bytes of the storage count.
struct Address {
    sockaddr_storage storage{};
    socklen_t length = 0;
};

// A literal address needs no resolver.
std::optional<Address> literal(const HostPort& target) {
    Address a;
    auto* v4 = reinterpret_cast<sockaddr_in*>(&a.storage);
    if (inet_pton(AF_INET, target.host.c_str(), &v4->sin_addr) == 1) {
        v4->sin_family = AF_INET;
        // The port goes in network byte order. HostPort::parse has already held it to 1 to 65535,
        // so the narrowing cast loses nothing.
        v4->sin_port = htons(static_cast<std::uint16_t>(target.port));
        a.length = sizeof(sockaddr_in);
        return a;
    }
    auto* v6 = reinterpret_cast<sockaddr_in6*>(&a.storage);
    if (inet_pton(AF_INET6, target.host.c_str(), &v6->sin6_addr) == 1) {
        v6->sin6_family = AF_INET6;
        v6->sin6_port = htons(static_cast<std::uint16_t>(target.port));
        a.length = sizeof(sockaddr_in6);
        return a;
    }
    return std::nullopt;
}

// The resolver cannot be told to give up, so it runs on a thread of its own that may outlive
// the wait; whatever it finds after the deadline is thrown away.
std::vector<Address> resolve(const HostPort& target, Clock::time_point deadline) {
    if (auto a = literal(target)) return {*a};
    struct Lookup {
        std::mutex mutex;
        std::condition_variable done;
        bool finished = false;
        std::vector<Address> found;
    };
    // Shared with the thread, so the record survives whichever side finishes last. The host and
    // port are copied into the thread for the same reason.
    auto lookup = std::make_shared<Lookup>();
    std::thread([lookup, host = target.host, port = std::to_string(target.port)] {
        addrinfo hints{};
        hints.ai_family = AF_UNSPEC;
        hints.ai_socktype = SOCK_STREAM;
        addrinfo* list = nullptr;
        std::vector<Address> found;
        if (getaddrinfo(host.c_str(), port.c_str(), &hints, &list) == 0) {
            for (const addrinfo* i = list; i != nullptr; i = i->ai_next) {
                // An entry larger than the storage would overrun it in the copy below.
                if (i->ai_addrlen > sizeof(sockaddr_storage)) continue;
                Address a;
                std::memcpy(&a.storage, i->ai_addr, i->ai_addrlen);
                a.length = i->ai_addrlen;
                found.push_back(a);
            }
            freeaddrinfo(list);
        }
        // The slow lookup ran without the lock; only handing over the result needs it. Setting
        // finished under the lock means the waiter cannot miss the change between its check and
        // its sleep.
        const std::lock_guard lock(lookup->mutex);
        lookup->found = std::move(found);
        lookup->finished = true;
        lookup->done.notify_all();
    }).detach();
    std::unique_lock lock(lookup->mutex);
    // The predicate guards against spurious wakeups and covers a lookup that finished before the
    // wait began. A timeout gives an empty list, which connectWithin turns into false.
    if (!lookup->done.wait_until(lock, deadline, [&] { return lookup->finished; })) return {};
    return lookup->found;
}

bool connectOne(const Address& address, Clock::time_point deadline) {
    // Non-blocking, so connect returns at once with EINPROGRESS and the wait is left to poll,
    // which can be given a time limit.
    const int fd = socket(address.storage.ss_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    bool connected = false;
    if (connect(fd, reinterpret_cast<const sockaddr*>(&address.storage), address.length) == 0) {
        connected = true;
    } else if (errno == EINPROGRESS) {
        for (;;) {
            // Worked out anew on each turn, so a wait interrupted by a signal resumes with only
            // the time that remains. Less than a millisecond truncates to 0 and counts as expired.
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
            if (left <= 0) break;
            pollfd p{fd, POLLOUT, 0};
            const int ready = poll(&p, 1, static_cast<int>(std::min<long long>(left, 60000)));
            if (ready < 0 && errno == EINTR) continue;
            if (ready > 0) {
                // A socket also becomes ready when the connect has failed, for instance by
                // refusal, so SO_ERROR decides: 0 means connected.
                int error = 0;
                socklen_t length = sizeof error;
                connected = getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &length) == 0 && error == 0;
            }
            break;
        }
    }
    close(fd);
    return connected;
}

}  // namespace

NetworkHosts NetworkHosts::fromEnvironment(const platform::EnvLookup& env) {
    auto read = [&env](const char* name, const char* fallback) {
        std::optional<std::string> value = env ? env(name) : std::nullopt;
        // A variable that is set but empty still wins over the build's default; the fallback
        // serves only when the lookup gives no value.
        return value ? *value : std::string(fallback);
    };
    return {
        .webUrl = read("QUILLOMER_WEB_URL", QUILLOMER_DEFAULT_WEB_URL),
        .probeHost = read("QUILLOMER_PROBE_HOST", QUILLOMER_DEFAULT_PROBE_HOST),
        .reachabilityHost = read("QUILLOMER_REACHABILITY_HOST", QUILLOMER_DEFAULT_REACHABILITY_HOST),
    };
}

std::optional<HostPort> HostPort::parse(const std::string& text) {
    HostPort result;
    std::string portText;
    // Brackets keep the colons of a v6 address apart from the one before the port: "[x]:81" gives
    // host "x" and port text "81". Anything but a colon after the bracket is rejected.
    if (!text.empty() && text.front() == '[') {
        const auto close = text.find(']');
        if (close == std::string::npos) return std::nullopt;
        result.host = text.substr(1, close - 1);
        const std::string rest = text.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') return std::nullopt;
            portText = rest.substr(1);
        }
    } else if (std::count(text.begin(), text.end(), ':') == 1) {
        const auto colon = text.find(':');
        result.host = text.substr(0, colon);
        portText = text.substr(colon + 1);
    } else {
        result.host = text;  // a name, or a bare v6 address
    }
    if (result.host.empty()) return std::nullopt;
    // Without this check "name:" would leave the port text empty and pass with the default port.
    if (!text.empty() && (text.back() == ':')) return std::nullopt;
    if (!portText.empty()) {
        int port = 0;
        const auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), port);
        // The number must use up the whole text: "80a" stops at the "a" and fails, and "70000"
        // reads well but is out of range.
        if (error != std::errc() || end != portText.data() + portText.size() || port < 1 || port > 65535)
            return std::nullopt;
        result.port = port;
    }
    return result;
}

bool connectWithin(const std::string& hostPort, double seconds) {
    const std::optional<HostPort> target = HostPort::parse(hostPort);
    if (!target) return false;
    // NaN and infinity become 2 seconds and other values are held to 0 to 3600, which keeps the
    // conversion to whole microseconds below in range.
    const double limit = std::isfinite(seconds) ? std::clamp(seconds, 0.0, 3600.0) : 2.0;
    const auto deadline = Clock::now() + std::chrono::microseconds(static_cast<long long>(limit * 1e6));
    // The addresses share one deadline, so a slow first one leaves less time for the rest. The
    // first success ends the search.
    for (const Address& address : resolve(*target, deadline)) {
        if (Clock::now() >= deadline) break;
        if (connectOne(address, deadline)) return true;
    }
    return false;
}

bool countsAsOnline(const Reachability& report) {
    const auto* answer = std::get_if<bool>(&report);
    return answer == nullptr || *answer;
}

// ---- tests off the event thread ----

// One connect run on a thread of its own; the event thread reads its result once it is in.
struct Connectivity::Probe {
    std::mutex mutex;
    bool finished = false;
    bool connected = false;

    // The thread holds its own share of the probe, so a caller that loses interest can drop its
    // share while the connect is still running.
    static std::shared_ptr<Probe> start(const std::string& host, double seconds) {
        auto probe = std::make_shared<Probe>();
        std::thread([probe, host, seconds] {
            const bool connected = connectWithin(host, seconds);
            const std::lock_guard lock(probe->mutex);
            probe->connected = connected;
            probe->finished = true;
        }).detach();
        return probe;
    }

    [[nodiscard]] std::optional<bool> result() {
        // Both fields are read under the lock that the thread writes them under, so a finished
        // probe is never seen with an old result.
        const std::lock_guard lock(mutex);
        return finished ? std::optional(connected) : std::nullopt;
    }
};

// Calls `report` with the probe's result in the first frame after the one that started it in
// which the result is in, then stops listening.
void Connectivity::reportWhenDone(std::shared_ptr<Probe> probe, std::function<void(bool)> report,
                                  platform::LifeToken owner) {
    // The callback must know its own id to remove itself, yet the id exists only once add has
    // returned. The shared box is captured first and filled afterwards.
    auto id = std::make_shared<int>(0);
    auto started = std::make_shared<bool>(false);
    *id = frames_.add(std::move(owner),
                      [&frames = frames_, probe = std::move(probe), report = std::move(report), id, started](double) {
                          // The frame of the call does not count: the answer always comes in a later one.
                          if (!std::exchange(*started, true)) return;
                          const std::optional<bool> result = probe->result();
                          if (!result) return;
                          frames.remove(*id);
                          report(*result);
                      });
}

Connectivity::Connectivity(platform::FrameEvents& frames, NetworkHosts hosts)
    : frames_(frames), hosts_(std::move(hosts)) {}

// Destroying watchLife_ ends a waiting watch, whose callback captures this.
Connectivity::~Connectivity() = default;

void Connectivity::stopTestIsReachable() {
    // Drops the report only; the probe's thread runs on to its end and nobody reads its result.
    watchLife_.reset();
}

void Connectivity::testIsReachable(ReachabilityListener func) {
    // Comes before the host check, so an older watch ends even when the new call can only report
    // that testing is not supported.
    stopTestIsReachable();
    if (hosts_.reachabilityHost.empty()) {
        if (func) func(std::string(reachabilityNotSupported));
        return;
    }
    watchLife_ = std::make_unique<platform::Lifetime>();
    reportWhenDone(
        Probe::start(hosts_.reachabilityHost, watchSeconds),
        [this, func = std::move(func)](bool reachable) {
            // The watch ends before the listener runs. In the opposite order, a new watch started
            // from inside func would be ended right after it began.
            stopTestIsReachable();
            if (func) func(reachable);
        },
        watchLife_->token());
}

void Connectivity::testConnection(ReachabilityListener func, platform::LifeToken owner, std::optional<double> timeout) {
    if (hosts_.probeHost.empty()) {
        if (func) func(std::string(reachabilityNotSupported));
        return;
    }
    // Nothing is stored in a member and the callback does not capture this, so several tests can
    // wait side by side, each tied to its owner's token.
    reportWhenDone(
        Probe::start(hosts_.probeHost, timeout.value_or(2)),
        [func = std::move(func)](bool connected) {
            if (func) func(connected);
        },
        std::move(owner));
}

}  // namespace common

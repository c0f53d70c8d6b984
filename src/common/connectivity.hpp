#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/core/lifetime.hpp"
#include "platform/system/environment.hpp"

namespace platform {
class FrameEvents;
class Timers;
}  // namespace platform

namespace common {

// The outside addresses the app may reach. Each comes from its environment variable, else
// from the build's default, which is empty: a test against an empty host fails at once and
// touches no network.
struct NetworkHosts {
    std::string webUrl;            // QUILLOMER_WEB_URL: the maker's base address
    std::string probeHost;         // QUILLOMER_PROBE_HOST: host[:port] of the connect test
    std::string reachabilityHost;  // QUILLOMER_REACHABILITY_HOST: host[:port] that is watched

    static NetworkHosts fromEnvironment(const platform::EnvLookup& env);
};

// Splits "host", "host:port" or "[v6 address]:port"; port 80 when none is given. None for a
// port that is not a number from 1 to 65535.
struct HostPort {
    std::string host;
    int port = 80;
    static std::optional<HostPort> parse(const std::string& text);
};

// Tries one TCP connection within the time limit, name lookup included, and closes it at once.
// Never waits much beyond the limit, whatever the resolver does.
bool connectWithin(const std::string& hostPort, double seconds);

// Whether the internet can be reached: a blocking connect test, and a watch that reports once,
// later, on the event thread.
class Connectivity {
  public:
    Connectivity(platform::FrameEvents& frames, platform::Timers& timers, NetworkHosts hosts);
    ~Connectivity();
    Connectivity(const Connectivity&) = delete;
    Connectivity& operator=(const Connectivity&) = delete;

    // Replaces a watch still waiting; `func`, when given, hears the first report only.
    void testIsReachable(std::function<void(bool reachable)> func = {});
    void stopTestIsReachable();
    // Holds the caller for up to `timeout` seconds (2 by default).
    [[nodiscard]] bool testConnection(std::optional<double> timeout = {}) const;

    [[nodiscard]] const NetworkHosts& hosts() const { return hosts_; }

  private:
    struct Watch;
    platform::FrameEvents& frames_;
    platform::Timers& timers_;
    NetworkHosts hosts_;
    std::shared_ptr<Watch> watch_;
    std::unique_ptr<platform::Lifetime> watchLife_;
};

}  // namespace common

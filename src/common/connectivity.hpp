#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "platform/core/lifetime.hpp"
#include "platform/system/environment.hpp"

namespace platform {
class FrameEvents;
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

// What a test of the network says: true or false where it could be tested, else the text
// "Network reachability not supported" (no host is set to test against).
using Reachability = std::variant<bool, std::string>;
inline constexpr const char* reachabilityNotSupported = "Network reachability not supported";
// Callers proceed as online on every report but false.
[[nodiscard]] bool countsAsOnline(const Reachability& report);

using ReachabilityListener = std::function<void(const Reachability&)>;

// Whether the internet can be reached: a connect test and a watch. Both run off the event thread
// and report later, in a frame of the event thread; where no host is set they report at once,
// during the call, that the test is not supported. A host that cannot be read is unreachable.
class Connectivity {
  public:
    Connectivity(platform::FrameEvents& frames, NetworkHosts hosts);
    ~Connectivity();
    Connectivity(const Connectivity&) = delete;
    Connectivity& operator=(const Connectivity&) = delete;

    // Replaces a watch still waiting; `func`, when given, hears the first report only.
    void testIsReachable(ReachabilityListener func = {});
    void stopTestIsReachable();
    // A TCP connect to the probe host within `timeout` seconds (2 by default); `func` hears once,
    // while its owner stands. Tests may overlap.
    void testConnection(ReachabilityListener func, platform::LifeToken owner, std::optional<double> timeout = {});

    [[nodiscard]] const NetworkHosts& hosts() const { return hosts_; }

  private:
    struct Probe;
    void reportWhenDone(std::shared_ptr<Probe> probe, std::function<void(bool)> report, platform::LifeToken owner);

    platform::FrameEvents& frames_;
    NetworkHosts hosts_;
    // The watch waiting for its report; ending it drops the report.
    std::unique_ptr<platform::Lifetime> watchLife_;
};

}  // namespace common

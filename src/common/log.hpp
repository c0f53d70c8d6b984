#pragma once

#include <iosfwd>
#include <string_view>

namespace common {

// The diagnostic log. It writes only when the build profile enables prints; the flag is fixed
// when the log is made, so a later change of the profile does not change logging. Reports name
// the function or begin with "ERROR", "Error" or "WARNING".
class Log {
  public:
    Log(bool printsEnabled, std::ostream& out);
    [[nodiscard]] bool enabled() const { return enabled_; }
    void out(std::string_view message) const;
    // `message`, then ", " and the object's name when it has one.
    void out(std::string_view message, std::string_view objectName) const;

  private:
    bool enabled_;
    std::ostream* stream_;
};

}  // namespace common

#pragma once

#include <functional>
#include <string>
#include <variant>

#include "platform/core/lifetime.hpp"

namespace platform {
class NativeUi;
class Timers;
}  // namespace platform

namespace common {

class Log;

// A text or a number, shown as it stands; anything else shows as "".
using AlertText = std::variant<std::monostate, std::string, double>;
// true: 6500 ms; a number: its size in ms; none or false: the alert waits for its button.
using AutoClose = std::variant<std::monostate, bool, double>;

struct AlertParams {
    AlertText title;
    AlertText message;
    AutoClose autoClose;
    std::string button = "OK";
    // Told when the button closes the alert, while the owner stands.
    std::function<void()> onClose;
    platform::LifeToken owner;
};

// What the review prompt needs to know of the device.
struct ReviewFacts {
    std::string platform;  // the build's platform name: "ios", "android" ...
    std::string version;   // the platform's version text
};

// Alerts with an optional self-closing time, and the store's review prompt. Every alert of the
// app goes through here; the game runs on while one shows.
class Alerts {
  public:
    Alerts(platform::NativeUi& ui, platform::Timers& timers, const Log& log, ReviewFacts review);

    // One button, "OK" unless named, which closes the alert.
    void showAlert(AlertParams params);
    // Asks the store for its review prompt on iOS 10.3 and later; elsewhere only logs.
    void askForReview();

    // How a title or message reads; integral numbers without decimals.
    static std::string alertText(const AlertText& text);

  private:
    platform::NativeUi& ui_;
    platform::Timers& timers_;
    const Log& log_;
    ReviewFacts review_;
    platform::Lifetime lifetime_;
};

}  // namespace common

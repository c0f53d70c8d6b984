#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/lifetime.hpp"
#include "platform/core/ref.hpp"

namespace platform {

class AlertBox;
class Stage;

struct AlertRequest {
    std::string title;
    std::string message;
    std::vector<std::string> buttons;
    // 1-based index of the button pressed; 0 when the alert was dismissed without one.
    std::function<void(int button)> onAnswer;
    std::optional<LifeToken> owner;
};

// What the app asks of the desktop around it: alerts, addresses, quitting. Answers come later,
// from `poll`, on the event thread; never from inside the call that asked.
class NativeUi {
  public:
    using AlertId = long;

    virtual ~NativeUi() = default;

    // The stage its alerts are drawn on; the engine hands it over once it is made.
    virtual void attach(Stage& /*stage*/) {}
    virtual AlertId showAlert(AlertRequest request) = 0;
    // Closes the alert without an answer; harmless when it is already answered or gone.
    virtual void cancelAlert(AlertId id) = 0;
    // Only http, https and mailto addresses are opened; false for anything else.
    virtual bool openUrl(const std::string& url) = 0;
    virtual void quit() { quitRequested_ = true; }
    [[nodiscard]] bool quitRequested() const { return quitRequested_; }

    // Something the app did that the outside sees: "web", "video", "review" or "log", with a value.
    virtual void note(std::string_view kind, std::string value) = 0;

    // Once a frame: delivers answers that came in.
    virtual void poll(long frame) = 0;

  private:
    bool quitRequested_ = false;
};

// Whether the address may be opened: http, https or mailto, with no spaces or control characters.
bool isOpenableUrl(std::string_view url);

// Answers nothing by itself and records what was asked, for the driver's events and for tests.
class RecordingNativeUi : public NativeUi {
  public:
    struct Event {
        long frame = 0;
        std::string kind;  // "url", "alert", "web", "video", "review", "log"
        std::string value;
    };

    AlertId showAlert(AlertRequest request) override;
    void cancelAlert(AlertId id) override;
    bool openUrl(const std::string& url) override;
    void note(std::string_view kind, std::string value) override;
    void poll(long frame) override;

    // Answers the oldest open alert with that button at the next poll; false when none is open.
    bool answer(int button);
    [[nodiscard]] std::size_t openAlerts() const;
    // The events since the last call.
    std::vector<Event> takeEvents();

  private:
    struct Open {
        AlertId id = 0;
        AlertRequest request;
        std::optional<int> answer;
    };
    void record(std::string kind, std::string value);

    long frame_ = 0;
    AlertId nextId_ = 1;
    std::deque<Open> alerts_;
    std::vector<Event> events_;
};

// The desktop: alerts drawn on the stage (the game runs on while they show, and the app can
// close them), addresses through xdg-open (an argument list, never a shell), notes on standard
// error.
class DesktopNativeUi final : public NativeUi {
  public:
    void attach(Stage& stage) override { stage_ = &stage; }
    AlertId showAlert(AlertRequest request) override;
    void cancelAlert(AlertId id) override;
    bool openUrl(const std::string& url) override;
    void note(std::string_view kind, std::string value) override;
    void poll(long frame) override;

    // The alerts shown, oldest first, for the driver and tests.
    [[nodiscard]] std::vector<AlertBox*> openAlerts() const;

  private:
    struct Open {
        AlertId id = 0;
        AlertRequest request;
        Ref<AlertBox> box;
        std::optional<int> pressed;
    };
    Stage* stage_ = nullptr;
    AlertId nextId_ = 1;
    std::deque<Open> open_;
};

}  // namespace platform

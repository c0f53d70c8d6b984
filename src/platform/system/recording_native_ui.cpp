/*
 * Keeps a log of what the app asked for and a queue of alerts that a driver or test answers. An
 * alert goes through three steps: showAlert queues it, answer marks it, and the next poll removes
 * it and runs its callback. Alerts, opened addresses and notes each leave an event, held until
 * takeEvents empties the log.
 */
#include <algorithm>

#include "platform/system/native_ui.hpp"

namespace platform {

NativeUi::AlertId RecordingNativeUi::showAlert(AlertRequest request) {
    // Must run before the request is moved from below. Title "Quit" with message "Sure?" is logged
    // as "Quit: Sure?".
    record("alert", request.title.empty() ? request.message : request.title + ": " + request.message);
    const AlertId id = nextId_++;
    alerts_.push_back({id, std::move(request), std::nullopt});
    return id;
}

void RecordingNativeUi::cancelAlert(AlertId id) {
    std::erase_if(alerts_, [id](const Open& open) { return open.id == id; });
}

bool RecordingNativeUi::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    record("url", url);
    return true;
}

void RecordingNativeUi::note(std::string_view kind, std::string value) {
    record(std::string(kind), std::move(value));
}

void RecordingNativeUi::poll(long frame) {
    // Set first, so that events logged by the callbacks carry this frame; those logged between
    // polls carry the previous one.
    frame_ = frame;
    // Answers are taken out before any is called: a callback may open or cancel alerts.
    std::vector<Open> answered;
    for (auto it = alerts_.begin(); it != alerts_.end();) {
        if (it->answer) {
            answered.push_back(std::move(*it));
            it = alerts_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& open : answered) {
        // Checked just before each call, since an earlier callback may have ended this owner.
        if (open.request.owner && !open.request.owner->alive()) continue;
        if (open.request.onAnswer) open.request.onAnswer(*open.answer);
    }
}

bool RecordingNativeUi::answer(int button) {
    for (auto& open : alerts_) {
        if (!open.answer) {
            open.answer = button;
            return true;
        }
    }
    return false;
}

std::size_t RecordingNativeUi::openAlerts() const {
    return static_cast<std::size_t>(
        std::count_if(alerts_.begin(), alerts_.end(), [](const Open& o) { return !o.answer; }));
}

std::vector<RecordingNativeUi::Event> RecordingNativeUi::takeEvents() {
    return std::exchange(events_, {});
}

void RecordingNativeUi::record(std::string kind, std::string value) {
    events_.push_back({frame_, std::move(kind), std::move(value)});
}

}  // namespace platform

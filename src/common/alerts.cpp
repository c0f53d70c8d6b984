/*
 * Shows one-button alerts through the native UI and, when asked, closes them by timer. showAlert()
 * turns title and message into text, keeps the id of the new alert, and hands that id to a
 * one-shot timer. The review request is separate and depends on the stored platform name and
 * version.
 */
#include "common/alerts.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <optional>

#include "common/log.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/time/timers.hpp"

namespace common {

namespace {

constexpr double defaultAutoCloseMs = 6500;

std::optional<double> autoCloseMs(const AutoClose& autoClose) {
    if (const auto* flag = std::get_if<bool>(&autoClose))
        return *flag ? std::optional(defaultAutoCloseMs) : std::nullopt;
    // The sign is dropped, so -3000 closes after 3000 ms; NaN or infinity falls back to the
    // default.
    if (const auto* ms = std::get_if<double>(&autoClose))
        return std::isfinite(*ms) ? std::abs(*ms) : defaultAutoCloseMs;
    return std::nullopt;
}

// The first four characters of a version text as a number, when they are one.
std::optional<double> leadingVersion(const std::string& version) {
    // Four characters are enough for "10.3" out of "10.3.1"; an empty version counts as 0.
    const std::string head = (version.empty() ? std::string("0") : version).substr(0, 4);
    double value = 0;
    const auto [end, error] = std::from_chars(head.data(), head.data() + head.size(), value);
    // The whole piece must parse: "9.3.5" is cut to "9.3.", whose last dot is left over, so it
    // gives no number.
    if (error != std::errc() || end != head.data() + head.size()) return std::nullopt;
    return value;
}

}  // namespace

Alerts::Alerts(platform::NativeUi& ui, platform::Timers& timers, const Log& log, ReviewFacts review)
    : ui_(ui), timers_(timers), log_(log), review_(std::move(review)) {}

std::string Alerts::alertText(const AlertText& text) {
    if (const auto* s = std::get_if<std::string>(&text)) return *s;
    if (const auto* n = std::get_if<double>(&text)) {
        char buffer[32];
        // Whole numbers below 1e15 print in full, so 3.0 reads "3" and the text fits the buffer;
        // 2.5 takes the other branch and reads "2.5".
        if (std::isfinite(*n) && *n == std::floor(*n) && std::abs(*n) < 1e15)
            std::snprintf(buffer, sizeof buffer, "%.0f", *n);
        else
            std::snprintf(buffer, sizeof buffer, "%.14g", *n);
        return buffer;
    }
    return "";
}

void Alerts::showAlert(AlertParams params) {
    const platform::NativeUi::AlertId id = ui_.showAlert({
        .title = alertText(params.title),
        .message = alertText(params.message),
        .buttons = {params.button},
        .onAnswer =
            [onClose = std::move(params.onClose)](int button) {
                // Button numbers of 0 or less do not run onClose.
                if (button > 0 && onClose) onClose();
            },
        .owner = params.owner,
    });
    const std::optional<double> delay = autoCloseMs(params.autoClose);
    // The alert is tied to the caller's owner token, while the timer below runs under this
    // object's own lifetime.
    if (!delay) return;
    // The delay runs on after a press of the button; cancelling an answered alert does nothing.
    timers_.start(lifetime_.token(), {
                                         .delay = *delay,
                                         .iterations = 1,
                                         .onTick = [&ui = ui_, id](const platform::TimerEvent&) { ui.cancelAlert(id); },
                                     });
}

void Alerts::askForReview() {
    const std::optional<double> version = leadingVersion(review_.version);
    // A version that could not be read ends in the log line, like one that is too old.
    if (version && *version >= 10.3 && review_.platform == "ios") {
        ui_.note("review", "prompt");
        return;
    }
    log_.out("You need iOS 10.3 to test 'ask for review'.");
}

}  // namespace common

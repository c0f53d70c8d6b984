#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

#include "platform/display/stage.hpp"
#include "platform/system/alert_box.hpp"
#include "platform/system/native_ui.hpp"

namespace platform {
namespace {

// Runs the opener in a grandchild so that no zombie is left and the app never waits for it.
bool spawnOpener(const std::string& url) {
    // Everything the child needs is made before the fork: between fork and exec it may only
    // make the calls that are safe in a copy of a threaded process.
    std::string program = "xdg-open";
    std::string address = url;
    char* const argv[] = {program.data(), address.data(), nullptr};
    const pid_t child = ::fork();
    if (child < 0) return false;
    if (child == 0) {
        if (::fork() == 0) {
            ::execvp(argv[0], argv);
            ::_exit(127);
        }
        ::_exit(0);
    }
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

NativeUi::AlertId DesktopNativeUi::showAlert(AlertRequest request) {
    const AlertId id = nextId_++;
    Open open{.id = id, .request = std::move(request)};
    if (stage_ != nullptr) {
        open.box = stage_->create<AlertBox>(nullptr, AlertBox::Content{
                                                         .title = open.request.title,
                                                         .message = open.request.message,
                                                         .buttons = open.request.buttons,
                                                         .onPress =
                                                             [this, id](int button) {
                                                                 for (Open& o : open_)
                                                                     if (o.id == id && !o.pressed) o.pressed = button;
                                                             },
                                                     });
    }
    open_.push_back(std::move(open));
    return id;
}

void DesktopNativeUi::cancelAlert(AlertId id) {
    std::erase_if(open_, [id](const Open& o) {
        if (o.id != id) return false;
        if (AlertBox* box = o.box.get()) box->removeSelf();
        return true;
    });
}

bool DesktopNativeUi::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    return spawnOpener(url);
}

void DesktopNativeUi::note(std::string_view kind, std::string value) {
    fmt::print(stderr, "{}: {}\n", kind, value);
}

void DesktopNativeUi::poll(long /*frame*/) {
    // Answers are taken out before any is called: a callback may open or cancel alerts.
    std::vector<Open> answered;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->pressed) {
            if (AlertBox* box = it->box.get()) box->removeSelf();
            answered.push_back(std::move(*it));
            it = open_.erase(it);
        } else {
            // Above whatever was put on the stage since.
            if (AlertBox* box = it->box.get()) box->toFront();
            ++it;
        }
    }
    for (Open& open : answered) {
        if (open.request.owner && !open.request.owner->alive()) continue;
        if (open.request.onAnswer) open.request.onAnswer(*open.pressed);
    }
}

std::vector<AlertBox*> DesktopNativeUi::openAlerts() const {
    std::vector<AlertBox*> boxes;
    for (const Open& o : open_)
        if (AlertBox* box = o.box.get()) boxes.push_back(box);
    return boxes;
}

}  // namespace platform

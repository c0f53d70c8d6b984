#include <SDL.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fmt/core.h>
#include <cerrno>
#include <cstdio>
#include <string>
#include <vector>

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

int askWithMessageBox(const AlertRequest& request) {
    std::vector<SDL_MessageBoxButtonData> buttons;
    for (std::size_t i = 0; i < request.buttons.size(); ++i) {
        buttons.push_back({0, static_cast<int>(i + 1), request.buttons[i].c_str()});
    }
    if (!buttons.empty()) buttons.front().flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    SDL_MessageBoxData data{};
    data.flags = SDL_MESSAGEBOX_INFORMATION;
    data.title = request.title.c_str();
    data.message = request.message.c_str();
    data.numbuttons = static_cast<int>(buttons.size());
    data.buttons = buttons.data();
    int pressed = 0;
    if (SDL_ShowMessageBox(&data, &pressed) != 0 || pressed < 0) return 0;
    return pressed;
}

}  // namespace

NativeUi::AlertId DesktopNativeUi::showAlert(AlertRequest request) {
    const AlertId id = nextId_++;
    pending_.push_back({id, std::move(request)});
    return id;
}

void DesktopNativeUi::cancelAlert(AlertId id) {
    std::erase_if(pending_, [id](const Pending& p) { return p.id == id; });
}

bool DesktopNativeUi::openUrl(const std::string& url) {
    if (!isOpenableUrl(url)) return false;
    return spawnOpener(url);
}

void DesktopNativeUi::note(std::string_view kind, std::string value) {
    fmt::print(stderr, "{}: {}\n", kind, value);
}

void DesktopNativeUi::poll(long /*frame*/) {
    // A message box is modal: the frame that shows it waits for the answer, as the user does.
    while (!pending_.empty()) {
        Pending next = std::move(pending_.front());
        pending_.pop_front();
        const int pressed = askWithMessageBox(next.request);
        if (next.request.owner && !next.request.owner->alive()) continue;
        if (next.request.onAnswer) next.request.onAnswer(pressed);
    }
}

}  // namespace platform

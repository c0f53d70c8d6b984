// quillomer: the game in a desktop window.
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "app/settings.hpp"
#include "platform/audio/output.hpp"
#include "platform/engine.hpp"
#include "platform/system/environment.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/window/window.hpp"
#include "wiring/game_scenes.hpp"

namespace {

// Printed to stdout by --help alone; a bad option gets one line on stderr that points here.
constexpr const char* usage =
    "usage: quillomer [--size WxH] [--fullscreen] [--data-dir DIR]\n"
    "  --size WxH      the window's size in pixels (default: 3:4, as tall as the desktop allows)\n"
    "  --fullscreen    fill the screen\n"
    "  --data-dir DIR  keep the saved creatures, the settings and the photos under DIR\n"
    "  --help          this text\n"
    "  --version       the game's version\n";

// The outcome of parsing: an empty `error` means the line was accepted, and an empty `dataDir`
// means the platform's own folders are used.
struct Arguments {
    bool help = false;
    bool version = false;
    std::filesystem::path dataDir;
    std::string error;
};

// The window reads its own options (--fullscreen, --size) from the same arguments.
Arguments parse(int argc, char** argv, const platform::WindowOptions& window) {
    Arguments a;
    // Starts at 1 to skip the program's name and stops at the first error, so the first bad option
    // is the one reported.
    for (int i = 1; i < argc && a.error.empty(); ++i) {
        const std::string arg = argv[i];
        // Takes the argument after the current one and moves `i` past it, so the loop does not
        // read a value as an option. With `--data-dir` last, i + 1 equals argc, so the error is
        // set and an empty string returned.
        auto value = [&](const char* name) -> std::string {
            if (i + 1 >= argc) {
                a.error = std::string(name) + " wants a value";
                return {};
            }
            return argv[++i];
        };
        if (arg == "--help" || arg == "-h") {
            a.help = true;
        } else if (arg == "--version") {
            a.version = true;
        } else if (arg == "--fullscreen") {
        } else if (arg == "--size") {
            // The value is taken only to step over it and to quote it; the size itself is already
            // in `window`, where a width of 0 here means that none was read. A missing value keeps
            // its own message.
            const std::string v = value("--size");
            if (a.error.empty() && window.width == 0) a.error = "--size wants WxH in pixels, not " + v;
        } else if (arg == "--data-dir") {
            a.dataDir = value("--data-dir");
        } else {
            a.error = "unknown option " + arg;
        }
    }
    return a;
}

// On Linux the link names the running program, so the result does not depend on the working
// directory. If it cannot be read, the bare name is returned, which is relative to that directory.
std::filesystem::path besideProgram(const char* name) {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    return error ? std::filesystem::path(name) : self.parent_path() / name;
}

// The baked assets: beside the program in a build folder, in the prefix's share/quillomer/ once installed.
std::filesystem::path findAssets() {
    // For a program at /usr/bin/quillomer this is /usr/bin/assets, and two parents up lead to
    // /usr/share/quillomer/assets.
    auto beside = besideProgram("assets");
    auto installed = beside.parent_path().parent_path() / "share" / "quillomer" / "assets";
    std::error_code error;
    // The folder beside the program wins when both exist. It is also the answer when neither does,
    // so main's message names that path.
    if (std::filesystem::is_directory(beside, error) || !std::filesystem::is_directory(installed, error)) return beside;
    return installed;
}

}  // namespace

int main(int argc, char** argv) {
    const platform::WindowOptions windowOptions = platform::WindowOptions::fromArguments(argc, argv);
    const Arguments args = parse(argc, argv, windowOptions);
    // Errors come before help and version: `--help --bogus` exits with 2 and prints no help. These
    // exits need no assets, folders or display.
    if (!args.error.empty()) {
        std::fprintf(stderr, "quillomer: %s (try --help)\n", args.error.c_str());
        return 2;
    }
    if (args.help) {
        std::fputs(usage, stdout);
        return 0;
    }
    if (args.version) {
        std::printf("%s %s\n", app::AppMetadata::appName, app::AppMetadata::appVersion);
        return 0;
    }

    const platform::EnvLookup env = platform::processEnvironment();
    platform::Services services;
    services.assets = findAssets();
    if (!std::filesystem::is_directory(services.assets)) {
        std::fprintf(stderr, "quillomer: no assets folder at %s (build the game first)\n",
                     services.assets.string().c_str());
        return 1;
    }
    platform::UserFolders folders = platform::userFolders(env);
    // Replaces all three folders together: `--data-dir /tmp/q` gives /tmp/q/documents,
    // /tmp/q/temporary and /tmp/q/photos.
    if (!args.dataDir.empty()) {
        folders = {args.dataDir / "documents", args.dataDir / "temporary", args.dataDir / "photos"};
    }
    // Missing parents are made too, and a folder that already exists is no error.
    for (const auto* folder : {&folders.documents, &folders.temporary, &folders.photos}) {
        std::error_code error;
        std::filesystem::create_directories(*folder, error);
        if (error) {
            std::fprintf(stderr, "quillomer: cannot make the folder %s: %s\n", folder->string().c_str(),
                         error.message().c_str());
            return 1;
        }
    }
    services.documents = folders.documents;
    services.temporary = folders.temporary;
    services.photos = folders.photos;
    services.device = platform::deviceFromEnvironment(env);
    services.wallClock = std::make_unique<platform::SystemWallClock>();
    services.nativeUi = std::make_unique<platform::DesktopNativeUi>();

    // The window before the sound card, so that without a display its one line is all there is.
    auto window = platform::Window::open(windowOptions);
    if (!window) return 1;
    services.audioOutput = platform::openDeviceAudioOutput();
    // `services` is moved from here, so everything must be set in it before this line and nothing
    // read from it after.
    platform::Engine engine(std::move(services));
    window->attach(engine.stage());
    int status = 0;
    {
        // The inner block ends the game before the engine and the window it runs on; `status` is
        // declared outside so that it outlives the block.
        app::App game(engine, {}, wiring::gameScenes(misc::platformVideos()));
        game.start();
        status = window->run(engine);
    }
    return status;
}

// Pictures of every menu screen at a few sizes, to look at: the splash, home, the gate, the gallery (in and out of
// delete mode) and the loading screen.
//
//   quillomer-menu-shots <baked assets> <saved creatures folder> <output folder>
#include <filesystem>
#include <functional>
#include <iostream>
#include <string>

#include "app/app.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/wall_clock.hpp"
#include "screens/nav_characters.hpp"
#include "wiring/game_scenes.hpp"

namespace {

// The name ends up in the data folder and in each picture's file name, so it must differ between
// sizes.
struct Size {
    const char* name;
    int w, h, safeTop;
};

void run(const std::filesystem::path& assets, const std::filesystem::path& creatures, const std::filesystem::path& out,
         const Size& size) {
    const std::filesystem::path data = out / (std::string("data-") + size.name);
    // Emptied first, because copy_file below throws when a file from an earlier run is still
    // there.
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data / "documents");
    for (const auto& f : std::filesystem::directory_iterator(creatures))
        std::filesystem::copy_file(f.path(), data / "documents" / f.path().filename());
    platform::Services services;
    services.assets = assets;
    services.documents = data / "documents";
    services.temporary = data / "temporary";
    services.photos = data / "photos";
    services.device.safeTop = size.safeTop;
    services.wallClock = std::make_unique<platform::VirtualWallClock>(7);
    services.nativeUi = std::make_unique<platform::RecordingNativeUi>();
    platform::Engine engine(std::move(services));
    // Set before the app is built, so that whatever it reads from the viewport while starting is
    // already this size.
    engine.stage().viewport().pixelWidth = size.w;
    engine.stage().viewport().pixelHeight = size.h;
    {
        // The app is built on the engine, so it lives in an inner block and is gone before the
        // engine is.
        app::App game(engine, {}, wiring::gameScenes(misc::platformVideos()));
        game.start();
        // Steps the engine at 30 frames to the second plus one frame: 1200 ms gives 36 + 1 = 37.
        // No real time is waited for.
        auto frames = [&](double ms) {
            for (int i = 0; i < static_cast<int>(ms * 30 / 1000) + 1; ++i) engine.step();
        };
        auto shot = [&](const std::string& what) {
            const auto file = out / (what + "-" + size.name + ".png");
            // A picture that fails is reported and the run carries on; the exit code stays 0.
            if (!platform::renderStageToPng(engine.stage(), size.w, size.h, file))
                std::cerr << "no picture " << file << "\n";
        };
        // A frame runs between press and release, so the engine sees the finger down before it
        // lifts.
        auto tapAt = [&](double x, double y) {
            engine.input().touchDown(1, {x, y});
            engine.step();
            engine.input().touchUp(1, {x, y});
            engine.step();
        };
        // A name that isn't found is passed over silently, and the later pictures then show
        // whatever screen is up.
        auto tapNamed = [&](const std::string& name) {
            // A std::function, because the lambda calls itself by name to go down into groups. The
            // first match wins, shown or not.
            std::function<platform::DisplayObject*(platform::DisplayObject&)> find =
                [&](platform::DisplayObject& o) -> platform::DisplayObject* {
                if (o.name() == name) return &o;
                if (auto* g = dynamic_cast<platform::Group*>(&o))
                    for (std::size_t i = 0; i < g->numChildren(); ++i)
                        if (auto* hit = find(g->child(i))) return hit;
                return nullptr;
            };
            if (platform::DisplayObject* o = find(engine.stage().root())) {
                const platform::Bounds b = o->contentBounds();
                tapAt((b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2);
            }
        };
        // The steps form one session: each tap starts from the screen the previous one led to, and
        // the frames after it give that screen time to arrive. Changing one wait or tap can
        // therefore change every later picture.
        frames(1200);
        shot("1-splash");
        frames(3000);
        frames(1500);
        shot("2-home");
        tapNamed("home_parents");
        frames(400);
        shot("3-gate");
        // Leaves the gate again, since home_play is tapped on the home screen.
        tapNamed("parentLock_exit");
        frames(500);
        tapNamed("home_play");
        frames(3500);
        shot("4-gallery");
        tapNamed("gallery_bin");
        frames(600);
        shot("5-gallery-delete");
        // The second tap on the bin leaves delete mode before the plus is tapped.
        tapNamed("gallery_bin");
        frames(300);
        tapNamed("gallery_plus");
        frames(1500);
        shot("6-loading");
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: quillomer-menu-shots <assets> <saved creatures> <output>\n";
        return 2;
    }
    std::filesystem::create_directories(argv[3]);
    // Each size gets its own engine, app and data folder, so nothing carries over from one to the
    // next. Only the tall one has a safe area at the top.
    for (const Size& s :
         {Size{"768x1024", 768, 1024, 0}, Size{"1080x2340-notch", 1080, 2340, 130}, Size{"1920x1080", 1920, 1080, 0}})
        run(argv[1], argv[2], argv[3], s);
    return 0;
}

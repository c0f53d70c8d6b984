// quillomer-bench: plays fixed scripts of the game on the driver and measures them; one line of
// JSON per run on standard output, whatever the game prints on standard error. bench.sh runs it.
//
//   quillomer-bench logic [--toy ID]       the play scene's build and its frame logic with every toy (or one)
//   quillomer-bench draw [--size WxH]      drawing the play scene against one full-screen blended image
//   quillomer-bench memory [--size WxH] [--no-drawing]
//                                          the peak memory of a whole-game script drawn frame by frame
//   quillomer-bench home-play [--size WxH] where the home screen's play button lies, in window pixels
//   quillomer-bench window --screen home|play|gallery [--size WxH] [--seconds N]
//                                          the game in a real window on that screen once it has settled: the
//                                          process's CPU share and the pictures it put on the screen
//   quillomer-bench gallery [--size WxH]   the longest frames, drawn as the window draws them, on opening a
//                                          gallery of 42 creatures and on each page turn
//   --gallery DIR                          (memory, window, gallery) creatures 2 to 42 copied from DIR's
#include <GLES2/gl2.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "drive/driver.hpp"
#include "drive/game_app.hpp"
#include "game/interactions.hpp"
#include "game/play_scene.hpp"
#include "platform/display/image.hpp"
#include "platform/engine.hpp"
#include "platform/render/egl_context.hpp"
#include "platform/render/framebuffer.hpp"
#include "platform/render/gl_painter.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/render/renderer.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/window/window.hpp"
#include "screens/nav_characters.hpp"

namespace {

using nlohmann::json;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// The busiest creature the tables allow: a head with every piece, six eyes, two pairs of legs and
// two pairs of arms, each part with its index in the code list (row position = index).
const char* const busiestCreature = R"({
  "torso": ["T18", "BLACK", 43],
  "head": ["T1", "PURPLE_BLUE", "T1", "VERAMAN", "", "NC", "T5", "VERAMAN", "1.3", "T1", "VERAMAN", 1],
  "eyes": ["T8", "PURPLE+BROWN+WHITE+face+face", "6", 56],
  "mouth": ["T3", 1],
  "legs": ["T18", "PURPLE", "T18", "PURPLE", 3],
  "arms": ["T19", "BLACK+CYAN", "T14", "LIGHT_BLUE", 42]
})";

// The gallery's slots.
constexpr int fullGallery = 42;

// A data folder of its own holding the busiest creature, removed with it; with a folder of saved creatures, the
// gallery is filled up to its last slot with copies of them, in turn.
struct DataFolder {
    explicit DataFolder(const std::filesystem::path& gallery = {}) {
        std::string pattern = (std::filesystem::temp_directory_path() / "quillomer-bench-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch folder");
        path = pattern;
        std::filesystem::create_directories(path / "documents");
        std::ofstream(path / "documents" / "creature_1_props.json") << busiestCreature;
        std::ofstream(path / "documents" / "select_pos.json") << "[1]";
        // A creature is kept only with its picture; a plain one does, the play scene draws it anew.
        platform::Texture picture{.key = "picture", .width = 64, .height = 64, .pixels = {}};
        picture.pixels.assign(std::size_t{64} * 64 * 4, 255);
        if (!platform::writeJpeg(picture, path / "documents" / "creature_1_pic.jpg", 80))
            throw std::runtime_error("cannot write the creature's picture");
        if (!gallery.empty()) fill(gallery);
    }
    ~DataFolder() {
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
    DataFolder(const DataFolder&) = delete;
    DataFolder& operator=(const DataFolder&) = delete;
    std::filesystem::path path;

  private:
    void fill(const std::filesystem::path& gallery) {
        std::vector<int> ids;
        for (int id = 1; std::filesystem::exists(gallery / ("creature_" + std::to_string(id) + "_props.json")); ++id)
            ids.push_back(id);
        if (ids.empty()) throw std::runtime_error("no creatures in " + gallery.string());
        json order = json::array({1});
        for (int slot = 2; slot <= fullGallery; ++slot) {
            const std::string from = "creature_" + std::to_string(ids[(slot - 2) % ids.size()]);
            const std::string to = "creature_" + std::to_string(slot);
            for (const char* part : {"_props.json", "_pic.jpg"})
                std::filesystem::copy_file(gallery / (from + part), path / "documents" / (to + part),
                                           std::filesystem::copy_options::overwrite_existing);
            order.push_back(slot);
        }
        std::ofstream(path / "documents" / "select_pos.json") << order.dump();
    }
};

struct Percentiles {
    double p99 = 0, max = 0, median = 0;
    std::size_t frames = 0;
};

Percentiles percentiles(std::vector<double> ms) {
    Percentiles p;
    p.frames = ms.size();
    if (ms.empty()) return p;
    std::sort(ms.begin(), ms.end());
    const auto at = [&](double q) {
        const auto i = static_cast<std::size_t>(q * static_cast<double>(ms.size()) + 0.999999);
        return ms[std::min(ms.size() - 1, i == 0 ? 0 : i - 1)];
    };
    p.p99 = at(0.99);
    p.median = at(0.5);
    p.max = ms.back();
    return p;
}

json toJson(const Percentiles& p) {
    return {{"p99Ms", p.p99}, {"maxMs", p.max}, {"medianMs", p.median}, {"frames", p.frames}};
}

// Draws each frame as the window does, only what changed, into a picture of the screen's size, on a windowless
// context of its own: the software GL's memory is the window's.
class Screen {
  public:
    Screen(platform::Stage& stage) : stage_(stage), painter_(renderer_, [this] { context_.makeCurrent(); }) {
        stage_.setPainter(&painter_);
    }
    ~Screen() {
        context_.makeCurrent();
        stage_.setPainter(nullptr);
    }
    Screen(const Screen&) = delete;
    Screen& operator=(const Screen&) = delete;

    // The stage once, with the GL work waited for; the time in ms.
    double drawStage() {
        return timed([&] {
            renderer_.begin(width(), height(), {0, 0, 0, 1});
            renderer_.drawStage(stage_);
            renderer_.end();
        });
    }
    // One object alone over black, in content units.
    double drawObject(const platform::DisplayObject& object) {
        const platform::Viewport& v = stage_.viewport();
        const double s = v.scale();
        return timed([&] {
            renderer_.begin(width(), height(), {0, 0, 0, 1});
            renderer_.drawObject(object, {s, 0, 0, s, v.originX(), v.originY()});
            renderer_.end();
        });
    }
    // A frame as the window shows it: the gathered stage, drawn only where it changed, into a picture that
    // stands for the window's.
    void present() {
        context_.makeCurrent();
        if (!renderer_.gatherStage(stage_)) return;
        if (!screen_ || screen_->width() != width() || screen_->height() != height())
            screen_ = std::make_unique<platform::Framebuffer>(width(), height());
        screen_->bind();
        renderer_.drawChanges({0, 0, 0, 1});
        screen_->unbind();
        glFinish();
    }

  private:
    int width() const { return stage_.viewport().pixelWidth; }
    int height() const { return stage_.viewport().pixelHeight; }
    platform::Framebuffer& picture() {
        if (!picture_ || picture_->width() != width() || picture_->height() != height())
            picture_ = std::make_unique<platform::Framebuffer>(width(), height());
        return *picture_;
    }
    double timed(const std::function<void()>& draw) {
        context_.makeCurrent();
        picture().bind();
        glFinish();
        const auto start = Clock::now();
        draw();
        glFinish();
        const double ms = msSince(start);
        picture().unbind();
        return ms;
    }

    platform::Stage& stage_;
    platform::EglContext context_;  // first: the renderer needs it current while it lives
    platform::Renderer renderer_;
    platform::GlPainter painter_;
    std::unique_ptr<platform::Framebuffer> picture_, screen_;
};

// The game on the driver with the busiest creature in its only gallery slot.
class Run {
  public:
    Run(int width, int height, std::map<std::string, std::string> flags = {}, const std::filesystem::path& gallery = {})
        : data_(gallery), driver_(options(width, height, data_.path, std::move(flags)), drive::makeGameApp()) {}

    platform::Engine& engine() { return driver_.engine(); }
    app::App& game() { return *drive::gameOf(driver_.app()); }
    drive::Driver& driver() { return driver_; }
    std::string scene() { return engine().scenes().currentName(); }
    game::PlayScene* play() { return dynamic_cast<game::PlayScene*>(engine().scenes().find("game")); }

    // Every frame goes through here, timed; `onFrame` runs after each (drawing, for one).
    double step() {
        const auto start = Clock::now();
        engine().step();
        const double ms = msSince(start);
        if (onFrame) onFrame();
        return ms;
    }
    void steps(int n) {
        for (int i = 0; i < n; ++i) step();
    }
    bool settled(const std::string& name) {
        return scene() == name && !engine().scenes().changing() && !game().navigation().blocked();
    }
    bool waitFor(const std::string& name, int limit = 900) {
        for (int i = 0; i < limit; ++i) {
            if (settled(name)) return true;
            step();
        }
        return false;
    }
    void need(bool ok, const std::string& what) {
        if (!ok) throw std::runtime_error(what + " (the scene is " + scene() + ")");
    }
    void toHome() { need(waitFor("navHome"), "no home screen"); }
    // From home through the gallery into the play scene: the frame in which the play scene is made,
    // and every frame after it until it has entered, are timed.
    struct Entered {
        double buildFrameMs = 0;
        std::vector<double> entering;
    };
    Entered toPlay() {
        toHome();
        game().navigation().onClickPlay();
        need(waitFor("navCharacters"), "no gallery");
        game().navigation().onChooseCharacter({.creatureID = 1});
        Entered e;
        for (int i = 0; i < 900 && play() == nullptr; ++i) e.buildFrameMs = step();
        need(play() != nullptr, "no play scene");
        for (int i = 0; i < 900 && !settled("game"); ++i) e.entering.push_back(step());
        need(settled("game"), "the play scene never entered");
        return e;
    }
    // Runs one toy to its end (or a limit); the logic time of each of its frames.
    std::vector<double> playToy(const std::string& id, int limit = 3000) {
        std::vector<double> ms;
        const json answer = driver_.run("toy " + id);
        if (!answer.value("ok", false)) throw std::runtime_error("toy " + id + ": " + answer.dump());
        ms.push_back(step());
        for (int i = 0; i < limit && toyRunning(); ++i) ms.push_back(step());
        for (int i = 0; i < 30; ++i) ms.push_back(step());
        return ms;
    }
    bool toyRunning() { return play() != nullptr && play()->interactions()->getCurInterId().has_value(); }

    std::function<void()> onFrame;

  private:
    static drive::DriveOptions options(int width, int height, const std::filesystem::path& data,
                                       std::map<std::string, std::string> flags) {
        drive::DriveOptions o;
        o.width = width;
        o.height = height;
        o.dataDir = data;
        // Toys start when the script asks for them, not by chance in between.
        flags.emplace("enableInteractions", "false");
        o.flags = std::move(flags);
        return o;
    }

    DataFolder data_;
    drive::Driver driver_;
};

json logic(const std::string& only) {
    Run run(768, 1024);
    const Run::Entered entered = run.toPlay();
    std::vector<double> all;
    json toys = json::object();
    run.steps(60);
    for (const char* id : game::interNames) {
        if (!only.empty() && only != id) continue;
        const std::vector<double> ms = run.playToy(id);
        toys[id] = toJson(percentiles(ms));
        // The slowest frames, by their place in the toy's run: loading shows at its start.
        std::vector<std::size_t> order(ms.size());
        for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
        std::sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return ms[a] > ms[b]; });
        json slowest = json::array();
        for (std::size_t i = 0; i < std::min<std::size_t>(5, order.size()); ++i)
            slowest.push_back({order[i], ms[order[i]]});
        toys[id]["slowest"] = slowest;
        all.insert(all.end(), ms.begin(), ms.end());
        run.steps(30);
    }
    const Percentiles p = percentiles(all);
    const Percentiles enter = percentiles(entered.entering);
    const json state = run.driver().run("state");
    return {{"creature", state["dnaIndexes"]},
            {"objects", state["objects"]},
            {"buildFrameMs", entered.buildFrameMs},
            {"enteringMaxMs", enter.max},
            {"toys", toys},
            {"p99Ms", p.p99},
            {"maxMs", std::max(p.max, enter.max)},
            {"frames", p.frames}};
}

json drawing(int width, int height) {
    Run run(width, height);
    run.toPlay();
    run.steps(90);
    Screen screen(run.engine().stage());
    screen.drawStage();  // uploads the textures
    std::vector<double> sceneMs, imageMs;
    // One full-screen picture at the screen's pixel size, half transparent, blended over black.
    const platform::Viewport& v = run.engine().stage().viewport();
    auto texture = std::make_shared<platform::Texture>();
    texture->key = "bench-full-screen";
    texture->width = v.pixelWidth;
    texture->height = v.pixelHeight;
    texture->pixels.resize(static_cast<std::size_t>(texture->width) * texture->height * 4);
    for (std::size_t i = 0; i < texture->pixels.size(); i += 4) {
        const auto shade = static_cast<std::uint8_t>((i / 4) % 128);
        texture->pixels[i] = shade;
        texture->pixels[i + 1] = static_cast<std::uint8_t>(127 - shade);
        texture->pixels[i + 2] = 64;
        texture->pixels[i + 3] = 128;
    }
    const platform::Bounds seen = v.visibleContent();
    // Shown only while it is drawn alone.
    auto* image = run.engine().stage().create<platform::Image>(nullptr, platform::TextureRef(texture),
                                                               seen.xMax - seen.xMin, seen.yMax - seen.yMin);
    image->setPosition((seen.xMin + seen.xMax) / 2, (seen.yMin + seen.yMax) / 2);
    const auto drawImage = [&] {
        image->setVisible(true);
        const double ms = screen.drawObject(*image);
        image->setVisible(false);
        return ms;
    };
    image->setVisible(false);
    drawImage();
    // Interleaved, so that the machine's other load falls on both alike.
    for (int i = 0; i < 40; ++i) {
        sceneMs.push_back(screen.drawStage());
        imageMs.push_back(drawImage());
    }
    const Percentiles s = percentiles(sceneMs), im = percentiles(imageMs);
    return {{"sceneMedianMs", s.median}, {"imageMedianMs", im.median}, {"ratio", s.median / im.median}};
}

long statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    const std::string name = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(name, 0) == 0) return std::strtol(line.c_str() + name.size(), nullptr, 10);
    return 0;
}

// The whole game as a child goes through it, each frame drawn as the window would draw it.
json memory(int width, int height, bool draw, const std::filesystem::path& gallery) {
    json phases = json::array();
    const auto memoryNow = [&](const std::string& name) {
        phases.push_back({{"after", name},
                          {"rssMiB", static_cast<double>(statusKiB("VmRSS")) / 1024.0},
                          {"peakMiB", static_cast<double>(statusKiB("VmHWM")) / 1024.0}});
    };
    memoryNow("start");
    Run run(width, height, {}, gallery);
    memoryNow("app");
    std::unique_ptr<Screen> screen;
    if (draw) {
        screen = std::make_unique<Screen>(run.engine().stage());
        memoryNow("gl");
        run.onFrame = [&] { screen->present(); };
    }
    app::Navigation& nav = run.game().navigation();
    const auto phase = [&](const std::string& name) {
        memoryNow(name);
        phases.back()["textureMiB"] = run.driver().run("state")["textureBytes"].get<double>() / 1048576.0;
    };
    run.step();
    phase("first frame");
    run.steps(30);
    phase("30 frames");
    run.toHome();
    phase("home");
    run.toPlay();
    run.steps(60);
    phase("play");
    for (const char* id : game::interNames) {
        run.playToy(id);
        phase(id);
    }
    nav.onExitGameplay();
    run.need(run.waitFor("navCharacters"), "no way back to the gallery");
    run.steps(120);
    nav.backToHome();
    run.steps(120);
    phase("gallery");
    nav.onGoToParents();
    run.steps(200);
    phase("parents");
    nav.backToHome();
    run.steps(120);
    nav.loadMoreAppsScene();
    run.steps(200);
    phase("more apps");
    nav.backToHome();
    run.steps(120);
    phase("home");
    run.driver().run("monkey 1500");
    phase("monkey");
    return {{"width", width},
            {"height", height},
            {"peakMiB", static_cast<double>(statusKiB("VmHWM")) / 1024.0},
            {"phases", phases}};
}

double cpuSeconds() {
    rusage use{};
    getrusage(RUSAGE_SELF, &use);
    const auto seconds = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
    return seconds(use.ru_utime) + seconds(use.ru_stime);
}

// The game in a real window, on its own clock, taken to a screen by the scene flow, as a tap would; once the
// screen has settled (8 s after it entered), the process's CPU and the pictures it showed over some seconds.
json windowAtRest(int width, int height, const std::string& screen, double seconds,
                  const std::filesystem::path& gallery) {
    const std::map<std::string, std::string> scenes{
        {"home", "navHome"}, {"gallery", "navCharacters"}, {"play", "game"}};
    if (!scenes.contains(screen)) throw std::runtime_error("no screen " + screen);
    const std::string target = scenes.at(screen);
    Run run(width, height, {}, gallery);
    auto window = platform::Window::open({.width = width, .height = height});
    if (!window) throw std::runtime_error("no window");
    window->attach(run.engine().stage());
    app::Navigation& nav = run.game().navigation();
    constexpr long settleFrames = 240;
    long enteredAt = -1;
    double cpuBefore = 0;
    long picturesBefore = 0;
    Clock::time_point measuring{};
    json out;
    platform::Lifetime owner;
    run.engine().frameEvents().add(owner.token(), [&](double) {
        const long frame = run.engine().frame();
        if (enteredAt < 0) {
            if (run.settled(target))
                enteredAt = frame;
            else if (run.settled("navHome") && target != "navHome")
                nav.onClickPlay();
            else if (run.settled("navCharacters") && target == "game")
                nav.onChooseCharacter({.creatureID = 1});
            return;
        }
        if (frame - enteredAt == settleFrames) {
            cpuBefore = cpuSeconds();
            picturesBefore = window->pictures();
            measuring = Clock::now();
        } else if (frame - enteredAt > settleFrames && msSince(measuring) >= seconds * 1000) {
            const double wall = msSince(measuring) / 1000;
            out = {{"screen", screen},
                   {"width", width},
                   {"height", height},
                   {"seconds", wall},
                   {"cpuPercent", (cpuSeconds() - cpuBefore) * 100 / wall},
                   {"pictures", window->pictures() - picturesBefore}};
            run.engine().nativeUi().quit();
        }
    });
    window->run(run.engine());
    if (out.is_null()) throw std::runtime_error("the window closed before " + screen + " was measured");
    return out;
}

// The frames of opening a full gallery and of turning each of its pages, down to the last and back, drawn as
// the window draws them; the longest of each.
json galleryFrames(int width, int height, const std::filesystem::path& gallery) {
    if (gallery.empty()) throw std::runtime_error("the gallery run wants --gallery DIR");
    Run run(width, height, {}, gallery);
    Screen screen(run.engine().stage());
    run.onFrame = [&] { screen.present(); };
    const auto frame = [&] {
        const auto start = Clock::now();
        run.step();
        return msSince(start);
    };
    run.toHome();
    run.steps(60);
    run.game().navigation().onClickPlay();
    double opening = 0;
    for (int i = 0; i < 900 && !run.settled("navCharacters"); ++i) opening = std::max(opening, frame());
    run.need(run.settled("navCharacters"), "no gallery");
    for (int i = 0; i < 240; ++i) opening = std::max(opening, frame());
    auto* characters = dynamic_cast<screens::NavCharacters*>(run.engine().scenes().find("navCharacters"));
    run.need(characters != nullptr, "no gallery scene");
    json turns = json::array();
    double longest = 0;
    const int pages = characters->pageCount();
    for (int turn = 1; turn < 2 * pages - 1; ++turn) {
        const int page = turn < pages ? turn + 1 : 2 * pages - 1 - turn;
        characters->gotoPage(page, false);
        double ms = 0;
        for (int i = 0; i < 90; ++i) ms = std::max(ms, frame());
        turns.push_back({{"page", page}, {"maxMs", ms}});
        longest = std::max(longest, ms);
    }
    return {{"openingMaxMs", opening}, {"pageTurnMaxMs", longest}, {"turns", turns}};
}

json homePlay(int width, int height) {
    Run run(width, height);
    run.toHome();
    platform::DisplayObject* button = nullptr;
    std::function<void(platform::DisplayObject&)> find = [&](platform::DisplayObject& o) {
        if (o.name() == "home_play" && button == nullptr) button = &o;
        if (auto* g = dynamic_cast<platform::Group*>(&o))
            for (std::size_t i = 0; i < g->numChildren(); ++i) find(g->child(i));
    };
    find(run.engine().stage().root());
    if (button == nullptr) throw std::runtime_error("no play button at home");
    const platform::Bounds b = button->contentBounds();
    const platform::Viewport& v = run.engine().stage().viewport();
    return {{"x", static_cast<int>(v.originX() + v.scale() * (b.xMin + b.xMax) / 2)},
            {"y", static_cast<int>(v.originY() + v.scale() * (b.yMin + b.yMax) / 2)}};
}

}  // namespace

// An exception ends the benchmark with its message, as it should.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    const std::vector<std::string> args(argv + 1, argv + argc);
    if (args.empty()) {
        std::fprintf(stderr, "usage: quillomer-bench logic|draw|memory|home-play|window|gallery [--size WxH]\n");
        return 2;
    }
    int width = 768, height = 1024;
    bool draw = true;
    std::string toy, screen = "home";
    std::filesystem::path gallery;
    double seconds = 10;
    for (std::size_t i = 1; i < args.size(); ++i) {
        if (args[i] == "--no-drawing") draw = false;
        if (args[i] == "--toy" && i + 1 < args.size()) toy = args[i + 1];
        if (args[i] == "--screen" && i + 1 < args.size()) screen = args[i + 1];
        if (args[i] == "--gallery" && i + 1 < args.size()) gallery = std::filesystem::absolute(args[i + 1]);
        if (args[i] == "--seconds" && i + 1 < args.size()) seconds = std::strtod(args[i + 1].c_str(), nullptr);
        if (args[i] == "--size" &&
            (i + 1 == args.size() || std::sscanf(args[i + 1].c_str(), "%dx%d", &width, &height) != 2))
            return 2;
    }
    // Answers on a copy of standard output; what the game prints goes to standard error.
    std::fflush(stdout);
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    json out;
    try {
        if (args[0] == "logic")
            out = logic(toy);
        else if (args[0] == "draw")
            out = drawing(width, height);
        else if (args[0] == "memory")
            out = memory(width, height, draw, gallery);
        else if (args[0] == "window")
            out = windowAtRest(width, height, screen, seconds, gallery);
        else if (args[0] == "gallery")
            out = galleryFrames(width, height, gallery);
        else if (args[0] == "home-play")
            out = homePlay(width, height);
        else
            throw std::runtime_error("no run " + args[0]);
    } catch (const std::exception& error) {
        out = {{"error", error.what()}};
    }
    const std::string line = out.dump() + "\n";
    if (write(answers, line.data(), line.size()) < 0) return 1;
    return out.contains("error") ? 1 : 0;
}

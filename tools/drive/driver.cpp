/*
 * Carries out a script's commands on an engine it owns, one line at a time, and answers in JSON.
 * run splits a line into words and dispatch picks the method; what a method throws becomes an
 * error answer and clears allOk_. launch builds the engine, hooks up observers that append to
 * sounds_, and starts the app, which must always let go of the engine before the engine is
 * destroyed. Frames pass only in commands that step, so down, move, up, key and type need a later
 * step for the game to run on.
 */
#include "drive/driver.hpp"

#include <charconv>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "drive/monkey.hpp"
#include "drive/tree.hpp"
#include "platform/audio/audio.hpp"
#include "platform/display/font_library.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/net/network.hpp"
#include "platform/physics/physics.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/time/timers.hpp"
#include "platform/time/transitions.hpp"
#include "platform/video/video.hpp"

namespace drive {
namespace {

using nlohmann::json;
using platform::Point;

// A command that cannot be carried out; its text becomes the answer's error.
struct Refusal : std::runtime_error {
    using std::runtime_error::runtime_error;
};

json ok(json fields = json::object()) {
    fields["ok"] = true;
    return fields;
}

// Accepts the text only if all of it is a number: "12x" stops at the x and is refused, and so is a
// value too large for the type. from_chars also takes no leading plus sign.
template <typename Number>
Number number(const std::string& text, const char* what) {
    Number value{};
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end) throw Refusal(std::string(what) + " is not a number: " + text);
    return value;
}

// `count` leaves out the command's own name, so "tap X Y" passes 2 and needs 3 words.
void arity(const std::vector<std::string>& words, std::size_t count, const char* usage) {
    if (words.size() != count + 1) throw Refusal(std::string("usage: ") + usage);
}

std::filesystem::path makeTemporaryFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quillomer-drive-XXXXXX").string();
    // mkdtemp creates the folder and writes its real name over the X's in this same buffer, so
    // afterwards `pattern` is the finished path.
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot make a temporary folder");
    return pattern;
}

// The baked assets lie beside the driver program.
std::filesystem::path defaultAssets() {
    std::error_code error;
    const auto self = std::filesystem::read_symlink("/proc/self/exe", error);
    // Where the link to the running program cannot be read, the assets are looked for in the
    // current folder.
    return error ? std::filesystem::path("assets") : self.parent_path() / "assets";
}

}  // namespace

Driver::Driver(DriveOptions options, std::unique_ptr<App> app) : options_(std::move(options)), app_(std::move(app)) {
    // ownDataDir_ is set only when no folder was given. The destructor deletes what it names, so a
    // folder from the options must never be stored in it.
    if (options_.dataDir.empty()) options_.dataDir = ownDataDir_ = makeTemporaryFolder();
    // As the game does: a folder that cannot be made stops the start, and says which.
    for (const char* name : {"documents", "temporary", "photos"}) {
        const std::filesystem::path folder = options_.dataDir / name;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
    }
    launch();
}

// Also used by relaunch: it takes the same options and folders each time, so what the app saved
// before a quit is there for the next engine.
void Driver::launch() {
    platform::Services services;
    services.assets = options_.assets.empty() ? defaultAssets() : options_.assets;
    services.documents = options_.dataDir / "documents";
    services.temporary = options_.dataDir / "temporary";
    services.photos = options_.dataDir / "photos";
    services.device.locale = options_.locale;
    // A device prefers the language of its locale unless told otherwise, as a desktop's does.
    services.device.preferredLanguages = {options_.locale};
    services.device.platform = options_.platform;
    services.device.store = options_.store;
    services.device.safeTop = options_.notch;
    // The wall clock starts from the seed and not from the machine's time, so the same script
    // meets the same times.
    services.wallClock = std::make_unique<platform::VirtualWallClock>(static_cast<double>(options_.seed));
    auto nativeUi = std::make_unique<platform::RecordingNativeUi>();
    // Ownership moves to the engine two lines on, so the plain pointer is taken first. It is good
    // only as long as this engine lives, and each launch replaces it.
    nativeUi_ = nativeUi.get();
    services.nativeUi = std::move(nativeUi);
    engine_ = std::make_unique<platform::Engine>(std::move(services));

    auto& viewport = engine_->stage().viewport();
    viewport.pixelWidth = options_.width;
    viewport.pixelHeight = options_.height;
    // The observers are set before the app starts, so that what its first scene plays is recorded
    // too. All three append to sounds_, told apart by "kind" and stamped with the frame.
    engine_->audio().setPlayObserver([this](const std::string& file) {
        sounds_.push_back({{"frame", engine_->frame()}, {"kind", "sound"}, {"value", file}});
    });
    engine_->videos().setLoadObserver([this](const std::string& source) {
        sounds_.push_back({{"frame", engine_->frame()}, {"kind", "video"}, {"value", source}});
    });
    // Every address fetched (pages, their pictures, the catalogue's requests and downloads).
    engine_->network().setRequestObserver([this](const std::string& address) {
        sounds_.push_back({{"frame", engine_->frame()}, {"kind", "web"}, {"value", address}});
    });
    app_->start(*engine_, options_);
    // As at a launch: the app hears that it started on the first frame.
    engine_->input().app(platform::AppEvent::start);
}

// Starts the app again on a new engine with the same data folders, keeping the App object itself.
void Driver::relaunch() {
    // The app lets go of the engine before it goes.
    app_->stop();
    engine_.reset();
    // The new engine has seen no touches, so fingers held on the old one must not count as down.
    fingers_.clear();
    launch();
}

Driver::~Driver() {
    // The app holds on to the engine until it is gone.
    app_.reset();
    engine_.reset();
    if (!ownDataDir_.empty()) {
        std::error_code error;
        std::filesystem::remove_all(ownDataDir_, error);
    }
}

// A blank line or one starting with # gives a null answer and leaves allOk_ as it is.
json Driver::run(const std::string& line) {
    std::istringstream in(line);
    Words words;
    for (std::string w; in >> w;) words.push_back(w);
    if (words.empty() || words[0].starts_with("#")) return nullptr;
    try {
        return dispatch(words);
    } catch (const Refusal& refusal) {
        // Nothing here sets allOk_ back, so one failed command marks the whole script. This
        // handler has to stand before the general one, which would catch a Refusal as well.
        allOk_ = false;
        return {{"ok", false}, {"error", refusal.what()}};
    } catch (const std::exception& failure) {
        allOk_ = false;
        // Other exceptions do not say which command they came from, so its name is put in front.
        return {{"ok", false}, {"error", std::string(words[0]) + " failed: " + failure.what()}};
    }
}

// The first word decides, and the whole list is passed on because several methods serve more than
// one command and read the name again.
json Driver::dispatch(const Words& words) {
    const std::string& name = words[0];
    if (name == "step") {
        arity(words, 1, "step N");
        const long frames = number<long>(words[1], "N");
        if (frames < 0) throw Refusal("step wants a count of 0 or more");
        step(frames);
        return ok({{"frame", engine_->frame()}});
    }
    if (name == "down" || name == "move" || name == "up") return finger(words);
    if (name == "tap") return tap(words);
    if (name == "drag") return drag(words);
    if (name == "key") return key(words);
    if (name == "type") return type(words);
    if (name == "event") return appEvent(words);
    if (name == "toy" || name == "clip") return playCommand(words);
    if (name == "monkey") return monkey(words);
    if (name == "shot") return shot(words);
    if (name == "state") return state();
    if (name == "tree") return tree();
    if (name == "events") return events();
    throw Refusal("unknown command: " + name);
}

void Driver::step(long frames) {
    for (long i = 0; i < frames; ++i) engine_->step();
}

// fingers_ keeps the last position of each finger the script holds down. That is how a second down
// or a move without a down is refused, and how up, which has no coordinates, knows where to lift.
json Driver::finger(const Words& words) {
    const std::string& name = words[0];
    auto& input = engine_->input();
    if (name == "up") {
        arity(words, 1, "up ID");
    } else {
        arity(words, 3, name == "down" ? "down ID X Y" : "move ID X Y");
    }
    const int id = number<int>(words[1], "ID");
    const auto it = fingers_.find(id);
    if (name == "down") {
        if (it != fingers_.end()) throw Refusal("finger " + words[1] + " is already down");
        // Both numbers are read before anything is stored, so a refused command leaves no finger
        // half down.
        const Point p{number<double>(words[2], "X"), number<double>(words[3], "Y")};
        fingers_[id] = p;
        input.touchDown(id, p);
        return ok();
    }
    if (it == fingers_.end()) throw Refusal("finger " + words[1] + " is not down");
    if (name == "move") {
        it->second = {number<double>(words[2], "X"), number<double>(words[3], "Y")};
        input.touchMove(id, it->second);
    } else {
        // Lifts first and erases after, since the position is read through the iterator.
        input.touchUp(id, it->second);
        fingers_.erase(it);
    }
    return ok();
}

// Gives the lowest id from 1 that the script does not hold: with 1 and 3 down it is 2. So tap and
// drag can play beside held fingers.
int Driver::freeFinger() const {
    int id = 1;
    while (fingers_.contains(id)) ++id;
    return id;
}

// Takes two frames, one with the finger down and one after it is lifted. The finger is not entered
// in fingers_, as it is up again before the next command.
json Driver::tap(const Words& words) {
    arity(words, 2, "tap X Y");
    const Point p{number<double>(words[1], "X"), number<double>(words[2], "Y")};
    const int id = freeFinger();
    engine_->input().touchDown(id, p);
    step(1);
    engine_->input().touchUp(id, p);
    step(1);
    return ok({{"frame", engine_->frame()}});
}

json Driver::drag(const Words& words) {
    arity(words, 5, "drag X0 Y0 X1 Y1 N");
    const Point from{number<double>(words[1], "X0"), number<double>(words[2], "Y0")};
    const Point to{number<double>(words[3], "X1"), number<double>(words[4], "Y1")};
    const long frames = number<long>(words[5], "N");
    // Refused before the touch goes down; it also keeps the division below from having a zero
    // divisor.
    if (frames < 1) throw Refusal("drag wants at least 1 frame of movement");
    const int id = freeFinger();
    auto& input = engine_->input();
    input.touchDown(id, from);
    step(1);
    // Moves in equal parts and ends exactly on the target: from x 100 to 300 in 4 frames gives
    // 150, 200, 250 and 300. With a frame for the touch and one for the lift, the command takes N
    // + 2 frames.
    for (long i = 1; i <= frames; ++i) {
        const double f = static_cast<double>(i) / static_cast<double>(frames);
        input.touchMove(id, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f});
        step(1);
    }
    input.touchUp(id, to);
    step(1);
    return ok({{"frame", engine_->frame()}});
}

// Down and up reach the input with no frame between them.
json Driver::key(const Words& words) {
    arity(words, 1, "key NAME");
    engine_->input().key({words[1], platform::KeyPhase::down});
    engine_->input().key({words[1], platform::KeyPhase::up});
    return ok();
}

// Typed text for the text field that has the focus; the words are joined by single spaces.
json Driver::type(const Words& words) {
    if (words.size() < 2) throw Refusal("usage: type TEXT");
    std::string text = words[1];
    for (std::size_t i = 2; i < words.size(); ++i) text += " " + words[i];
    engine_->input().text(std::move(text));
    return ok();
}

// The start event is not offered here, because launch sends it.
json Driver::appEvent(const Words& words) {
    arity(words, 1, "event suspend|resume|exit");
    static const std::map<std::string, platform::AppEvent> events{
        {"suspend", platform::AppEvent::suspend},
        {"resume", platform::AppEvent::resume},
        {"exit", platform::AppEvent::exit},
    };
    const auto it = events.find(words[1]);
    if (it == events.end()) throw Refusal("unknown event: " + words[1]);
    engine_->input().app(it->second);
    return ok();
}

// An app without a play scene keeps App's default answers, so with the demo both commands are
// refused with that text.
json Driver::playCommand(const Words& words) {
    const bool toy = words[0] == "toy";
    arity(words, 1, toy ? "toy ID" : "clip NAME");
    const std::string error = toy ? app_->startToy(words[1]) : app_->requestClip(words[1]);
    if (!error.empty()) throw Refusal(error);
    return ok();
}

json Driver::monkey(const Words& words) {
    arity(words, 1, "monkey N");
    const long frames = number<long>(words[1], "N");
    if (frames < 0) throw Refusal("monkey wants a count of 0 or more");
    // The monkey may relaunch the app, which forgets held fingers, so none may be down when it
    // begins.
    if (!fingers_.empty()) throw Refusal("lift the script's fingers before the monkey plays");
    // An app that quits is started afresh on the same folders, as a child would, and played on.
    Monkey::Summary s;
    int quits = 0;
    for (long left = frames;;) {
        // Each run of the monkey plays differently, and the same script plays the same.
        const auto seed = static_cast<std::uint64_t>(options_.seed) * 1000003u + static_cast<std::uint64_t>(++monkeys_);
        // The Monkey is a temporary that ends with this statement, so it is gone before relaunch
        // destroys the engine it was given.
        const Monkey::Summary run = Monkey(*engine_, *app_, seed).play(left);
        s.add(run);
        left -= run.frames;
        // Goes on only after a quit with frames left and no stuck game; a quit that uses up the
        // last frames is not followed by a new start. The frames played so far are taken off, so
        // the runs share the N frames.
        if (!run.quit || !run.stuck.empty() || left <= 0) break;
        ++quits;
        relaunch();
    }
    // "frame" is the present engine's, so after a relaunch it can differ from "played", which adds
    // up all the runs.
    json answer{{"frame", engine_->frame()}, {"played", s.frames},     {"quits", quits},     {"taps", s.taps},
                {"drags", s.drags},          {"flings", s.flings},     {"holds", s.holds},   {"aimed", s.aimed},
                {"backKeys", s.backKeys},    {"suspends", s.suspends}, {"scenes", s.scenes}, {"toys", s.toys}};
    if (s.stuck.empty()) return ok(std::move(answer));
    // A stuck game fails the command, and so the script, with what was seen until then.
    allOk_ = false;
    // Returned and not thrown as a Refusal, which carries only a text and would lose the counts.
    // That is why allOk_ is cleared by hand.
    answer["ok"] = false;
    answer["error"] = "stuck at frame " + std::to_string(s.stuckFrame) + ": " + s.stuck;
    return answer;
}

json Driver::shot(const Words& words) {
    arity(words, 1, "shot FILE");
    // Draws the stage as it is, without a step, at the size from the options. The file name is one
    // word, so it cannot contain spaces.
    if (!platform::renderStageToPng(engine_->stage(), options_.width, options_.height, words[1])) {
        throw Refusal("cannot write " + words[1]);
    }
    return ok({{"file", words[1]}});
}

json Driver::state() {
    auto& e = *engine_;
    const auto play = app_->playState();
    // One list for the files that four parts of the engine did not find and the ids the app
    // reports.
    auto missing = json::array();
    for (const auto* files :
         {&e.textures().missing(), &e.audio().missing(), &e.fonts().missing(), &e.videos().missing()})
        for (const auto& file : *files) missing.push_back(file);
    for (const auto& id : app_->missing()) missing.push_back(id);
    // Turns an absent optional into null, so the answer has the same fields whether or not a play
    // scene reports anything.
    auto orNull = [](const auto& value) { return value ? json(*value) : json(nullptr); };
    auto sounds = json::array();
    for (const auto& channel : e.audio().playing()) {
        sounds.push_back({{"channel", channel.channel},
                          {"file", channel.file},
                          {"volume", rounded(channel.volume)},
                          {"fading", channel.fading}});
    }
    return ok({{"frame", e.frame()},
               {"scene", e.scenes().current() != nullptr ? json(e.scenes().currentName()) : json(nullptr)},
               {"changing", e.scenes().changing()},
               {"clip", orNull(play.clip)},
               {"clipFrame", orNull(play.clipFrame)},
               {"clipEnd", orNull(play.clipEnd)},
               {"toy", orNull(play.toy)},
               {"dnaIndexes", orNull(play.dnaIndexes)},
               {"objects", e.stage().objectCount()},
               {"transitions", e.transitions().count()},
               {"timers", e.timers().count()},
               {"bodies", e.physics().bodyCount()},
               {"textureBytes", e.textures().textureBytes()},
               {"missing", missing},
               {"sounds", sounds},
               {"quit", nativeUi_->quitRequested()}});
}

json Driver::tree() {
    return ok({{"objects", describeTree(engine_->stage())}});
}

json Driver::events() {
    auto out = json::array();
    // Sounds and native requests come from two records; merged by frame, each in its own order.
    auto native = nativeUi_->takeEvents();
    std::size_t s = 0;
    std::size_t n = 0;
    while (s < sounds_.size() || n < native.size()) {
        // On the same frame the sound goes first: sounds at 3 and 8 with native events at 3 and 5
        // come out as sound 3, native 3, native 5, sound 8. The end of the native list is tested
        // first, so native[n] is never read past it.
        const bool takeSound = n == native.size() || (s < sounds_.size() && sounds_[s]["frame"] <= native[n].frame);
        if (takeSound) {
            out.push_back(sounds_[s++]);
        } else {
            out.push_back({{"frame", native[n].frame}, {"kind", native[n].kind}, {"value", native[n].value}});
            ++n;
        }
    }
    // Emptied once reported, so the next call gives only the sounds, videos and addresses that
    // came after this one.
    sounds_.clear();
    return ok({{"events", out}});
}

}  // namespace drive

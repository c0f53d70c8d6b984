// Pictures of every screen that shows a text, in each of the eleven languages, on a tablet and on a tall phone,
// to look at. Beside the pictures it reports, per picture, every shown text whose ink runs off the screen and
// every two shown texts whose ink overlaps.
//
//   quillomer-texts-shots <baked assets> <saved creatures folder> <output folder> [language ...]
#include <algorithm>
#include <filesystem>
#include <functional>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "app/app.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/play_scene.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/text.hpp"
#include "platform/engine.hpp"
#include "platform/input/input.hpp"
#include "platform/render/offscreen.hpp"
#include "platform/scene/scenes.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/wall_clock.hpp"
#include "screens/nav_parents.hpp"
#include "wiring/game_scenes.hpp"

namespace {

namespace fs = std::filesystem;

struct Language {
    const char* id;
    const char* locale;     // what the device reports
    const char* preferred;  // the first of the user's languages
};

const Language languages[] = {
    {"ch_si", "zh_CN", "zh-Hans-CN"}, {"de", "de_DE", "de-DE"}, {"nl", "nl_NL", "nl-NL"}, {"en_us", "en_US", "en-US"},
    {"es", "es_ES", "es-ES"},         {"fr", "fr_FR", "fr-FR"}, {"it", "it_IT", "it-IT"}, {"ja", "ja_JP", "ja-JP"},
    {"ko", "ko_KR", "ko-KR"},         {"pt", "pt_BR", "pt-BR"}, {"sv", "sv_SE", "sv-SE"},
};

struct Size {
    const char* name;
    int w, h;
};

const Size sizes[] = {{"768x1024", 768, 1024}, {"1080x2400", 1080, 2400}};

bool shown(const platform::DisplayObject& object) {
    for (const platform::DisplayObject* o = &object; o != nullptr; o = o->parent())
        if (!o->visible() || o->alpha() <= 0) return false;
    return true;
}

void eachObject(platform::DisplayObject& o, const std::function<void(platform::DisplayObject&)>& visit) {
    visit(o);
    if (auto* g = dynamic_cast<platform::Group*>(&o))
        for (std::size_t i = 0; i < g->numChildren(); ++i) eachObject(g->child(i), visit);
}

struct Ink {
    std::string text;
    platform::Bounds box;  // content coordinates
    std::string layer;     // the overlay or scrolling page it lies in; "" for the screen itself
};

// Overlays cover what lies below them, so their texts are weighed only against each other; the parents
// area's page scrolls under the header and past the bottom edge, so only its sides count.
const char* const overlays[] = {"parents_page", "parents_sound_popup", "parents_web_panel",
                                "popup",        "parentLock",          "save_popup"};
const char* const scrolling = "parents_page";

std::string layerOf(const platform::DisplayObject& object) {
    for (const platform::DisplayObject* o = &object; o != nullptr; o = o->parent())
        for (const char* name : overlays)
            if (o->name() == name) return name;
    return {};
}

// Where a text's glyphs actually cover pixels, in content coordinates (a wrapped text's box is its wrap
// width, which says nothing of where its lines end).
std::optional<Ink> inkOf(platform::Stage& stage, const platform::Text& t) {
    const platform::TextLayout layout = platform::layoutText(
        stage.fonts(), {t.text(), t.font(), t.fontSize(), t.lineCount() > 1 ? t.width() : 0, t.align()});
    const platform::Texture picture = platform::rasterizeText(layout);
    int x0 = picture.width, x1 = -1, y0 = picture.height, y1 = -1;
    for (int y = 0; y < picture.height; ++y)
        for (int x = 0; x < picture.width; ++x)
            if (picture.pixels[static_cast<std::size_t>(y) * picture.width + x] > 40) {
                x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (x1 < 0) return std::nullopt;
    const platform::Bounds local = t.localBounds(), content = t.contentBounds();
    if (local.width() <= 0 || local.height() <= 0) return std::nullopt;
    const double m = platform::textMargin(layout);
    // Lines laid out one by one start at the left; a centred or right-aligned text's box shifts them.
    const double shift = t.lineCount() > 1 ? 0
                         : t.align() == platform::TextAlign::left
                             ? 0
                             : (local.width() - layout.width) * (t.align() == platform::TextAlign::center ? 0.5 : 1);
    const double sx = content.width() / local.width(), sy = content.height() / local.height();
    auto cx = [&](double lx) { return content.xMin + (lx - local.xMin) * sx; };
    auto cy = [&](double ly) { return content.yMin + (ly - local.yMin) * sy; };
    return Ink{t.text(),
               {cx(local.xMin - m + shift + x0), cy(local.yMin - m + y0), cx(local.xMin - m + shift + x1 + 1),
                cy(local.yMin - m + y1 + 1)},
               layerOf(t)};
}

std::string shortly(const std::string& text) {
    std::string one = text.substr(0, 40);
    std::replace(one.begin(), one.end(), '\n', ' ');
    return one;
}

// Prints what runs off the screen or overlaps in the shown texts; returns the number of findings.
int report(app::App& game, const std::string& picture) {
    platform::Stage& stage = game.engine().stage();
    const common::ScreenMetrics& s = game.screen();
    std::vector<Ink> inks;
    int findings = 0;
    eachObject(stage.root(), [&](platform::DisplayObject& o) {
        const auto* t = dynamic_cast<const platform::Text*>(&o);
        if (t == nullptr || !shown(o)) return;
        // A shown text without words is most likely a text id missing from the file.
        if (t->text().empty()) {
            std::cout << picture << ": a shown text is empty" << (o.name().empty() ? "" : ": " + o.name()) << "\n";
            ++findings;
        } else if (auto ink = inkOf(stage, *t)) {
            inks.push_back(*ink);
        }
    });
    for (std::size_t i = 0; i < inks.size(); ++i) {
        const platform::Bounds& b = inks[i].box;
        // A text wholly outside is parked there on purpose; one that crosses an edge is cut off.
        const bool scrolls = inks[i].layer == scrolling;
        const double top = scrolls ? b.yMin : s.topEdge, bottom = scrolls ? b.yMax : s.botEdge;
        const bool inside = b.xMin >= s.leftEdge && b.xMax <= s.rightEdge && b.yMin >= top && b.yMax <= bottom;
        const bool outside = b.xMax <= s.leftEdge || b.xMin >= s.rightEdge || b.yMax <= top || b.yMin >= bottom;
        if (outside) continue;
        if (!inside) {
            std::cout << picture << ": cut off by the screen's edge: \"" << shortly(inks[i].text) << "\"\n";
            ++findings;
        }
        for (std::size_t j = i + 1; j < inks.size(); ++j) {
            const platform::Bounds& c = inks[j].box;
            if (inks[j].layer != inks[i].layer) continue;
            if (b.xMin < c.xMax && c.xMin < b.xMax && b.yMin < c.yMax && c.yMin < b.yMax) {
                std::cout << picture << ": overlapping: \"" << shortly(inks[i].text) << "\" and \""
                          << shortly(inks[j].text) << "\"\n";
                ++findings;
            }
        }
    }
    return findings;
}

class Run {
  public:
    Run(const fs::path& assets, const fs::path& creatures, const fs::path& out, const Language& language,
        const Size& size, const std::string& platformName, std::map<std::string, std::string> flags)
        : out_(out), suffix_(std::string("-") + language.id + "-" + size.name), size_(size) {
        const fs::path data = fs::absolute(out / "data" / (language.id + std::string("-") + size.name));
        fs::remove_all(data);
        fs::create_directories(data / "documents");
        if (!creatures.empty())
            for (const auto& f : fs::directory_iterator(creatures))
                fs::copy_file(f.path(), data / "documents" / f.path().filename());
        platform::Services services;
        services.assets = fs::absolute(assets);
        services.documents = data / "documents";
        services.temporary = data / "temporary";
        services.photos = data / "photos";
        services.device.platform = platformName;
        services.device.locale = language.locale;
        services.device.preferredLanguages = {language.preferred};
        services.wallClock = std::make_unique<platform::VirtualWallClock>(7);
        services.nativeUi = std::make_unique<platform::RecordingNativeUi>();
        engine_ = std::make_unique<platform::Engine>(std::move(services));
        engine_->stage().viewport().pixelWidth = size.w;
        engine_->stage().viewport().pixelHeight = size.h;
        game_ = std::make_unique<app::App>(*engine_, app::AppOptions{.flags = std::move(flags)},
                                           wiring::gameScenes(misc::platformVideos()));
        game_->start();
    }
    ~Run() {
        game_.reset();
        engine_.reset();
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    app::App& game() { return *game_; }
    void wait(double ms) {
        for (int i = 0; i < static_cast<int>(ms * 30 / 1000) + 1; ++i) engine_->step();
    }
    int shot(const std::string& what) {
        const fs::path file = out_ / (what + suffix_ + ".png");
        if (!platform::renderStageToPng(engine_->stage(), size_.w, size_.h, file))
            std::cerr << "no picture " << file << "\n";
        return report(*game_, file.filename().string());
    }
    platform::DisplayObject* find(const std::string& name) {
        platform::DisplayObject* hit = nullptr;
        eachObject(engine_->stage().root(), [&](platform::DisplayObject& o) {
            if (hit == nullptr && o.name() == name) hit = &o;
        });
        return hit;
    }
    bool tap(const std::string& name) {
        platform::DisplayObject* o = find(name);
        if (o == nullptr) {
            std::cerr << "nothing named " << name << suffix_ << "\n";
            return false;
        }
        const platform::Bounds b = o->contentBounds();
        const platform::Point p{(b.xMin + b.xMax) / 2, (b.yMin + b.yMax) / 2};
        engine_->input().touchDown(1, p);
        engine_->step();
        engine_->input().touchUp(1, p);
        engine_->step();
        return true;
    }
    bool waitForScene(const std::string& name, double ms = 8000) {
        for (double t = 0; t < ms; t += 100) {
            if (engine_->scenes().currentName() == name && !engine_->scenes().changing()) return true;
            wait(100);
        }
        std::cerr << "never reached " << name << suffix_ << "\n";
        return false;
    }

  private:
    fs::path out_;
    std::string suffix_;
    Size size_;
    std::unique_ptr<platform::Engine> engine_;
    std::unique_ptr<app::App> game_;
};

// Home, the gate, loading and the play scene's save question.
int menusAndPlay(const fs::path& assets, const fs::path& creatures, const fs::path& out, const Language& language,
                 const Size& size) {
    // A desktop build other than this one's shows the loading screen's text; this one plays a video there.
    Run run(assets, creatures, out, language, size, "macos", {});
    int findings = 0;
    if (!run.waitForScene("navHome", 12000)) return 1;
    run.wait(1500);
    findings += run.shot("home");
    run.tap("home_parents");
    run.wait(400);
    findings += run.shot("gate");
    run.tap("parentLock_exit");
    run.wait(500);
    run.tap("home_play");
    if (!run.waitForScene("navCharacters")) return findings + 1;
    run.wait(1500);
    run.tap("gallery_creature_1");
    if (!run.waitForScene("navLoading")) return findings + 1;
    // The text fades in after a short pause, and the play scene follows soon after.
    for (int i = 0; i < 60; ++i) {
        const platform::DisplayObject* text = run.find("loading_text");
        if (text != nullptr && text->alpha() >= 1) break;
        run.wait(20);
    }
    findings += run.shot("loading");
    if (!run.waitForScene("game", 10000)) return findings + 1;
    run.wait(8000);
    // A change to a saved creature with auto-save off: leaving asks.
    if (auto* play = dynamic_cast<game::PlayScene*>(run.game().engine().scenes().current())) {
        run.game().settings().setAutoSaveEnabled(false);
        const bool mutated = play->editor()->randMutate("head");
        run.wait(1500);
        if (!mutated)
            std::cerr << "no change to ask about"
                      << "\n";
        play->onCustomExit();
        run.wait(400);
        findings += run.shot("save");
    }
    return findings;
}

// The parents area, reached without the gate: the settings, the information page scrolled through, the
// sound advice and the information tab without a host.
int parentsArea(const fs::path& assets, const fs::path& creatures, const fs::path& out, const Language& language,
                const Size& size) {
    Run run(assets, creatures, out, language, size, "linux", {{"parentsGate", "false"}});
    int findings = 0;
    if (!run.waitForScene("navHome", 12000)) return 1;
    run.wait(1500);
    run.tap("home_parents");
    if (!run.waitForScene("navParents")) return findings + 1;
    run.wait(2500);
    auto* parents = dynamic_cast<screens::NavParents*>(run.game().engine().scenes().current());
    platform::Group* page = parents != nullptr ? parents->page() : nullptr;
    if (page == nullptr) return findings + 1;
    findings += run.shot("parents-0");
    const double top = parents->contentTop(), step = parents->visibleH() * 0.85;
    const double lowest = top - (page->contentBounds().height() - parents->visibleH());
    for (int k = 1; top - (k - 1) * step > lowest; ++k) {
        page->setY(std::max(lowest, top - k * step));
        run.wait(50);
        findings += run.shot("parents-" + std::to_string(k));
    }
    page->setY(top);
    run.wait(50);
    run.tap("parents_sound_link");
    run.wait(400);
    findings += run.shot("parents-sound");
    run.tap("parents_sound_close");
    run.wait(300);
    run.tap("parents_tab_more info");
    run.wait(300);
    findings += run.shot("parents-waiting");
    run.wait(2500);
    findings += run.shot("parents-offline");
    return findings;
}

// The test tools' options popup, whose cancel button carries a text of the game.
int testPopup(const fs::path& assets, const fs::path& creatures, const fs::path& out, const Language& language,
              const Size& size) {
    Run run(assets, creatures, out, language, size, "linux", {{"testCharacters", "true"}});
    if (!run.waitForScene("navHome", 12000)) return 1;
    run.wait(1500);
    run.tap("home_play");
    if (!run.waitForScene("navCharacters")) return 1;
    run.wait(1500);
    run.tap("gallery_creature_1");
    if (!run.waitForScene("game", 12000)) return 1;
    run.wait(3000);
    if (!run.tap("test_panel_options")) return 1;
    run.wait(400);
    return run.shot("popup");
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::cerr << "usage: quillomer-texts-shots <assets> <saved creatures> <output> [language ...]\n";
        return 2;
    }
    const fs::path out = argv[3];
    fs::create_directories(out);
    const std::vector<std::string> only(argv + 4, argv + argc);
    int findings = 0;
    for (const Language& language : languages) {
        if (!only.empty() && std::find(only.begin(), only.end(), language.id) == only.end()) continue;
        for (const Size& size : sizes) {
            findings += menusAndPlay(argv[1], argv[2], out, language, size);
            findings += parentsArea(argv[1], argv[2], out, language, size);
            findings += testPopup(argv[1], argv[2], out, language, size);
        }
    }
    std::cout << findings << " findings\n";
    return findings == 0 ? 0 : 1;
}

#include <gtest/gtest.h>
#include <stb/stb_image.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/back_icon.hpp"
#include "platform/display/texture_cache.hpp"
#include "play_fixture.hpp"

namespace {

using apptest::DataDir;
using playtest::Play;

drive::DriveOptions android(const std::filesystem::path& data) {
    drive::DriveOptions o = apptest::gameOptions(data);
    o.platform = "android";
    return o;
}

std::filesystem::path dataFile(const DataDir& d) {
    return d.path / "documents" / "creature_1_props.json";
}
std::filesystem::path picture(const DataDir& d) {
    return d.path / "documents" / "creature_1_pic.jpg";
}

std::string read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(Leaving, WithNothingChangedNoPopupShowsAndNoFileIsWritten) {
    DataDir data;
    Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    p.g.app().settings().setAutoSaveEnabled(false);
    p.hideStrip();
    p.g.tapIcon();
    p.step(3);
    EXPECT_EQ(p.scene().savePopup(), nullptr);
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_FALSE(std::filesystem::exists(dataFile(data)));
    EXPECT_FALSE(std::filesystem::exists(picture(data)));
}

// The torso's puzzle solved by touch, so that the visit has something to save.
void solveFirstPage(Play& p) {
    p.step(60);
    p.fillPage(1);
    p.step(80);
}

// The strip lifted and the icon tapped: with auto-save off the card asks.
void askToLeave(Play& p) {
    p.hideStrip();
    p.g.tapIcon();
    p.step(3);
}

TEST(Leaving, ThePopupAsksAndItsAnswersSaveStayOrDiscard) {
    DataDir data;
    Play p(android(data.path));
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    p.g.app().settings().setAutoSaveEnabled(false);
    solveFirstPage(p);
    ASSERT_FALSE(HasFatalFailure());

    // A tap beside the card: the child stays and the icon works again.
    askToLeave(p);
    ASSERT_NE(p.scene().savePopup(), nullptr);
    p.tapAt({p.g.app().screen().halfW, p.g.app().screen().botEdge - 40});
    EXPECT_EQ(p.scene().savePopup(), nullptr);
    const app::BackIcon& icon = *p.g.nav().getBackIcon();
    EXPECT_TRUE(icon.visible());
    EXPECT_EQ(icon.enabled(), true);

    // The back key on the card discards: the new creature frees its slot, nothing is written.
    p.g.tapIcon();
    p.step(3);
    ASSERT_NE(p.scene().savePopup(), nullptr);
    p.g.key("back");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_FALSE(std::filesystem::exists(dataFile(data)));
    EXPECT_TRUE(p.g.app().store()->slot(1).isEmbryonic);
    EXPECT_FALSE(p.g.app().store()->getIsSaveRequired());

    // The same again, answered with save.
    p.g.chooseFirst();
    ASSERT_TRUE(p.g.waitFor("game"));
    p.step(150);
    solveFirstPage(p);
    ASSERT_FALSE(HasFatalFailure());
    askToLeave(p);
    p.g.tap("save_button");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_TRUE(std::filesystem::exists(dataFile(data)));
    EXPECT_TRUE(std::filesystem::exists(picture(data)));
    EXPECT_FALSE(p.g.app().store()->slot(1).isEmbryonic);
}

// One pixel to a content unit: the same creature gives the same picture from a tiny window, a tablet's and a phone's.
TEST(Leaving, ThePictureHasOneSizeWhateverTheWindow) {
    std::vector<std::pair<int, int>> sizes;
    for (const auto& [width, height] : {std::pair{90, 120}, {768, 1024}, {1080, 2340}}) {
        SCOPED_TRACE(width);
        DataDir data;
        drive::DriveOptions options = apptest::gameOptions(data.path);
        options.width = width;
        options.height = height;
        Play p(options);
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        solveFirstPage(p);
        p.hideStrip();
        p.g.tapIcon();
        ASSERT_TRUE(p.g.waitFor("navCharacters"));
        int w = 0, h = 0, channels = 0;
        ASSERT_EQ(stbi_info(picture(data).c_str(), &w, &h, &channels), 1);
        sizes.emplace_back(w, h);
    }
    // Within a pixel or two: the creature's bounds differ by a fraction of a unit from one screen to another.
    EXPECT_GT(sizes[0].second, 300);
    for (const auto& [w, h] : sizes) {
        EXPECT_NEAR(w, sizes[0].first, 2);
        EXPECT_NEAR(h, sizes[0].second, 2);
    }
}

TEST(Leaving, AFailedSaveKeepsTheOldFilesSaysSoAndStillLeaves) {
    DataDir data;
    {
        Play p(data.path);
        p.enter();
        ASSERT_FALSE(HasFatalFailure());
        playtest::solveAll(p);
        ASSERT_FALSE(HasFatalFailure());
        p.hideStrip();
        p.g.tapIcon();
        ASSERT_TRUE(p.g.waitFor("navCharacters"));
    }
    const std::string saved = read(dataFile(data));
    ASSERT_FALSE(saved.empty());

    Play p(data.path);
    p.enter();
    ASSERT_FALSE(HasFatalFailure());
    // The picture cannot be written: a folder stands in its place, once the creature is in play (the
    // gallery shows no creature whose picture it cannot read).
    std::filesystem::remove(picture(data));
    std::filesystem::create_directory(picture(data));
    const auto before = p.dnaIndexes();
    p.tapAt(Play::centre(*p.scene().rig()->getCurPart({.id = "torso"}).obj.get()));
    p.step(60);
    ASSERT_NE(p.dnaIndexes(), before);
    testing::internal::CaptureStderr();
    p.hideStrip();
    p.g.tapIcon();
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("could not be saved"), std::string::npos);
    EXPECT_EQ(read(dataFile(data)), saved);  // the old data file stands
    EXPECT_TRUE(p.g.app().store()->getIsSaveRequired(1));
}

// In the play scene with every page solved, so that leaving saves.
void enterSolved(Play& p) {
    p.enter();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    playtest::solveAll(p);
}

TEST(Leaving, AHeldBlockIsLetGoBeforeTheSaveSoWhatIsSavedIsWhatShows) {
    DataDir data;
    Play p(android(data.path));
    enterSolved(p);
    ASSERT_FALSE(HasFatalFailure());
    p.step(60);
    const int open = p.editor().currentPage().value();
    const auto& geo = p.editor().geometry();
    const auto& codeGroup = *p.editor().page(open).codeGroup;
    const platform::Point from = codeGroup.localToContent({geo.slotX(1), 54 + geo.upperY()});
    const platform::Point to = codeGroup.localToContent({geo.slotX(6) + 40, 54 + geo.upperY()});
    p.down(from);
    p.slide(from, to, 10);
    p.g.key("back");  // the finger is still down
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    creature::CreatureStore& store = *p.g.app().store();
    EXPECT_FALSE(store.getIsSaveRequired(1));
    const std::string file = read(dataFile(data));
    const int index = store.getProperties(creature::dna::validParts[open - 1]).dnaIndex;
    EXPECT_NE(file.find(std::to_string(index)), std::string::npos);
    p.g.run("up 1");
    p.step(5);
    EXPECT_FALSE(store.getIsSaveRequired(1));
}

TEST(Leaving, ASaveWaitsForAMorphAtMostTwentySixFramesBehindABlocker) {
    DataDir data;
    Play p(android(data.path));
    enterSolved(p);
    ASSERT_FALSE(HasFatalFailure());
    p.step(60);
    p.tapAt(Play::centre(*p.scene().rig()->getCurPart({.id = "torso"}).obj.get()));
    platform::Group* creature = p.scene().rig()->getChar();
    ASSERT_TRUE(creature->attached<creature::CharState>().onSwitching);
    p.g.key("back");
    for (int i = 0; i < 5 && !p.scene().exitWait(); ++i) p.step(1);
    ASSERT_TRUE(p.scene().exitWait().has_value());
    int waited = 0;
    while (p.scene().exitWait().has_value() && waited < 40) {
        EXPECT_GT(p.g.countOf("input_blocker"), 0);
        p.step(1);
        ++waited;
    }
    EXPECT_GT(waited, 0);
    EXPECT_LE(waited, 26);
    EXPECT_FALSE(p.scene().running());  // the leaving animation has begun
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_TRUE(std::filesystem::exists(dataFile(data)));
}

}  // namespace

namespace {

// A toy that plays in the dark: the creature is hidden and the room black until it ends.
class DarkToy : public game::InteractionModule {
  public:
    explicit DarkToy(int& destroys) : destroys_(destroys) {}
    void start(game::ToyHost& host) override {
        host_ = &host;
        host.toggleCharVisible(false);
        host.changeBackColor("black");
    }
    void destroy() override {
        ++destroys_;
        host_->interEnded();
    }

  private:
    int& destroys_;
    game::ToyHost* host_ = nullptr;
};

// Share of the picture's pixels that are not white paper.
double inkShare(const std::filesystem::path& file, platform::Engine& engine) {
    const platform::TextureRef t = engine.textures().load(file);
    if (!t || t->width == 0) return 0;
    std::size_t ink = 0;
    for (std::size_t i = 0; i + 3 < t->pixels.size(); i += 4)
        if (t->pixels[i] < 200 || t->pixels[i + 1] < 200 || t->pixels[i + 2] < 200) ++ink;
    return static_cast<double>(ink) / (static_cast<double>(t->pixels.size()) / 4);
}

TEST(Leaving, ACreatureSavedInTheDarkIsPicturedWholeAndTheDarkToyIsNotAskedToEnd) {
    DataDir data;
    Play p(android(data.path));
    enterSolved(p);
    ASSERT_FALSE(HasFatalFailure());
    int destroys = 0;
    p.scene().interactions()->registerToy("light", [&destroys] { return std::make_unique<DarkToy>(destroys); });
    p.g.run("toy light");
    p.step(10);
    ASSERT_EQ(p.g.run("state")["toy"], "light");
    ASSERT_FALSE(p.scene().rig()->getChar()->attached<creature::CharState>().isInLight);
    p.g.key("back");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    EXPECT_EQ(destroys, 0);
    EXPECT_GT(inkShare(picture(data), p.g.engine()), 0.05);
}

// The gallery picture of a creature caught in the middle of a dance: a square of tinted paper, every
// side of it clear of the creature, so that the card shows the whole creature with a margin.
TEST(Leaving, ThePictureFramesTheWholeCreatureOnPaperWithAMargin) {
    DataDir data;
    Play p(android(data.path));
    enterSolved(p);
    ASSERT_FALSE(HasFatalFailure());
    p.g.run("clip danceDisco");
    p.step(40);
    p.g.key("back");
    ASSERT_TRUE(p.g.waitFor("navCharacters"));
    const platform::TextureRef t = p.g.engine().textures().load(picture(data));
    ASSERT_TRUE(t && t->width > 0);
    EXPECT_NEAR(t->width, t->height, 2);
    // A ring a little inside the picture's edge, clear of the mask's round corners.
    const int inset = t->width / 25, last = t->width - 1 - inset;
    int inkOnBorder = 0;
    for (int i = inset; i <= last; ++i)
        for (const auto& [x, y] : {std::pair{i, inset}, {i, last}, {inset, i}, {last, i}}) {
            const unsigned char* px = &t->pixels[(static_cast<std::size_t>(y) * t->width + x) * 4];
            if (std::abs(px[0] - 219) > 12 || std::abs(px[1] - 232) > 12 || std::abs(px[2] - 235) > 12) ++inkOnBorder;
        }
    EXPECT_EQ(inkOnBorder, 0);
    EXPECT_GT(inkShare(picture(data), p.g.engine()), 0.05);
}

}  // namespace

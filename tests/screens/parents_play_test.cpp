#include <gtest/gtest.h>

#include <set>

#include "app/back_icon.hpp"
#include "code_interactions/food/food_catalogue.hpp"
#include "game/dna/dna_editor.hpp"
#include "game/interactions.hpp"
#include "game/play_scene.hpp"
#include "game/snapshot.hpp"
#include "menu_fixture.hpp"
#include "platform/display/text.hpp"
#include "screens/nav_characters.hpp"

namespace menutest {
namespace {

void tapIcon(Menu& m) {
    m.tap(*m.nav().getBackIcon()->group());
}

// Through the gate as a grown-up does it: hold the number it names.
void throughTheGate(Menu& m) {
    const auto* instruction = dynamic_cast<platform::Text*>(m.find("parentLock_instruction"));
    ASSERT_NE(instruction, nullptr);
    int named = 0;
    for (int n = 1; n <= 9; ++n)
        if (m.app().language().getString("press " + std::to_string(n)).text == instruction->text()) named = n;
    ASSERT_NE(named, 0) << instruction->text();
    m.down(Menu::centre(*m.find("parentLock_number_" + std::to_string(named))));
    m.wait(2900);
    m.up();
}

// A saved creature whose DNA is not all solved, played from the gallery, its strip settled.
game::PlayScene* play(Menu& m) {
    constexpr int halfSolved = 7;
    if (!m.waitFor("navHome")) return nullptr;
    m.wait(700);
    m.tap(*m.find("home_play"));
    if (!m.waitFor("navCharacters")) return nullptr;
    m.wait(2500);
    auto* gallery = m.current<screens::NavCharacters>();
    for (const screens::GalleryFrame& f : gallery->frames()) {
        if (f.creatureID != halfSolved) continue;
        gallery->gotoPage((f.position - 1) / 6 + 1, true);
        m.step(2);
        m.tap(*f.group);
        break;
    }
    if (!m.waitFor("game", 900)) {
        ADD_FAILURE() << m.scene();
        return nullptr;
    }
    m.step(150);
    return m.current<game::PlayScene>();
}

// Every toggle turned from its default in the parents area, the area left, and the app started again on the same
// data: no photo can be kept, no meat is served, no hand helps, and leaving after a change asks first.
TEST(ParentsInPlay, EachSettingChangedByAGrownUpHoldsInPlayAfterARestart) {
    DataDir data;
    copySavedCreatures(data.path);
    const MenuOptions options{.dataDir = data.path, .flags = {{"enableInteractions", "false"}}};
    {
        Menu m(options);
        ASSERT_TRUE(m.waitFor("navHome"));
        m.wait(700);
        m.tap(*m.find("home_parents"));
        m.wait(300);
        throughTheGate(m);
        ASSERT_FALSE(HasFatalFailure());
        ASSERT_TRUE(m.waitFor("navParents"));
        m.wait(2100);
        for (const char* id : {"savePhotos", "vegetarian", "helpEnabled", "autoSaveEnabled"})
            m.tap(*m.find(std::string("toggle_button_") + id));
        tapIcon(m);
        ASSERT_TRUE(m.waitFor("navHome"));
    }

    Menu m(options);
    game::PlayScene* scene = play(m);
    ASSERT_NE(scene, nullptr);
    // No hand, however long the child waits.
    for (int s = 0; s < 14; ++s) {
        m.wait(1000);
        ASSERT_EQ(scene->editor()->hintStatus(), game::dna::HintKind::none) << s;
    }
    EXPECT_DOUBLE_EQ(scene->editor()->helpHand()->alpha(), 0);

    // A photo offers only its cancel button.
    m.tap(*scene->arrow());
    m.step(20);
    m.tap(*scene->snapshot()->icon());
    m.step(40);
    ASSERT_TRUE(scene->snapshot()->isActive());
    EXPECT_EQ(m.find("polaroid_save"), nullptr);
    ASSERT_NE(m.find("polaroid_cancel"), nullptr);
    m.tap(*m.find("polaroid_cancel"));
    m.step(30);

    // The food toy lays out no meat.
    scene->interactions()->start("food");
    m.step(90);
    std::set<std::string> served;
    for (const code_interactions::food::FoodRecord& r : code_interactions::food::foodCatalogue()) {
        if (m.find("food_" + r.name) == nullptr) continue;
        served.insert(r.name);
        EXPECT_TRUE(r.veg.value_or(false)) << r.name;
    }
    EXPECT_FALSE(served.empty());
    m.step(400);

    // A tap changes the creature; leaving then asks whether to keep it.
    auto code = [scene] {
        std::string all;
        for (int i = 1; i <= game::dna::pageCount; ++i) all += scene->editor()->page(i).dnaCode;
        return all;
    };
    const std::string before = code();
    m.tap(*m.find("torso"));
    m.step(30);
    ASSERT_NE(code(), before);
    tapIcon(m);
    m.step(3);
    EXPECT_NE(scene->savePopup(), nullptr);
}

}  // namespace
}  // namespace menutest

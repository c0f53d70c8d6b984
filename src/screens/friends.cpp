#include "screens/friends.hpp"

#include "creature/dna_tables.hpp"
#include "creature/still_pose.hpp"
#include "platform/display/circle.hpp"

namespace screens {

std::vector<std::unique_ptr<creature::character>> standFriends(app::App& app, platform::Group& group,
                                                               std::span<const Friend> friends, double groundY) {
    namespace dna = creature::dna;
    platform::Stage& stage = app.engine().stage();
    const creature::RigServices services{app.engine(),  app.slots(), app.animators(),
                                         app.cleanup(), app.log(),   app.screen()};
    constexpr double shadowYScale = 110.0 / 735.0;
    std::vector<std::unique_ptr<creature::character>> rigs;
    for (const Friend& f : friends) {
        auto* place = stage.create<platform::Group>(&group);
        place->setPosition(f.x, groundY);
        place->setScale(f.scale);
        auto* shadowGr = stage.create<platform::Group>(place);
        shadowGr->setYScale(shadowYScale);
        auto* shadow = stage.create<platform::Circle>(shadowGr, 735.0 / 2);
        shadow->setFill({0.78, 0.74, 0.66, 0.6});
        shadow->setXScale(0.45);
        app.slots().initTransitions(*shadowGr);
        app.slots().initTransitions(*shadow);
        auto rig = std::make_unique<creature::character>(services);
        rig->init({});
        const creature::CharGroups groups = rig->createInitCharacter(
            {.shadow = {.group = shadowGr, .image = shadow, .normalYsc = shadowYScale}, .dnaH = 300});
        if (platform::Group* body = groups.charGroup.get()) {
            place->insert(*body);
            for (std::size_t i = 0; i < dna::validParts.size(); ++i) {
                const dna::BodyPart part = dna::validParts[i];
                const int count = dna::getPropertiesLength(part);
                rig->setGlobalPart(dna::partName(part));
                rig->switchPart(dna::getPropertiesFromIndex(part, count > 0 ? (f.rows[i] - 1) % count + 1 : 0));
            }
            rig->endOfInitChar("torso");
            creature::holdStillPose(*rig);
            body->setX(0);
            shadowGr->setX(0);
        }
        rigs.push_back(std::move(rig));
    }
    return rigs;
}

}  // namespace screens

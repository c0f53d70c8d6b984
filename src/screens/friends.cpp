/*
 * Makes the creatures of a menu picture and arranges them in a row. `standFriends` gives each
 * friend a group of its own at its x on the ground line, puts a flattened shadow and then the
 * rig's body into it, and hands back the rigs. `lineUp` works on such rigs afterwards: it finds a
 * friend's group as the parent of the rig's body, measures the body without its shadow, and moves
 * and scales the group, so body and shadow stay together.
 */
#include "screens/friends.hpp"

#include <algorithm>

#include "creature/dna_tables.hpp"
#include "creature/still_pose.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/extent.hpp"

namespace screens {

namespace {
// The box of what shows of an object, in the frame `toFrame` maps into: hidden and transparent pieces left out.
platform::Bounds shownExtent(const platform::DisplayObject& object, const platform::Affine& toFrame) {
    if (!object.visible() || object.alpha() <= 0) return {};
    if (object.kind() != platform::DisplayObject::Kind::group) return platform::mapBox(object.localBounds(), toFrame);
    const auto& group = static_cast<const platform::Group&>(object);
    platform::Bounds out;
    for (std::size_t i = 0; i < group.numChildren(); ++i) {
        const platform::DisplayObject& child = group.child(i);
        // The child's own map comes first and the way up to the frame after it, so one combined
        // map is carried down to the leaves, and only leaves are measured.
        out.add(shownExtent(child, child.localMap().then(toFrame)));
    }
    return out;
}
}  // namespace

std::vector<std::unique_ptr<creature::character>> standFriends(app::App& app, platform::Group& group,
                                                               std::span<const Friend> friends, double groundY) {
    namespace dna = creature::dna;
    platform::Stage& stage = app.engine().stage();
    const creature::RigServices services{app.engine(),  app.slots(), app.animators(),
                                         app.cleanup(), app.log(),   app.screen()};
    // Squashes the circle, 735 across, to 110 high; with its own x scale of 0.45 it ends about 331
    // wide, before the friend's scale.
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
                // Rows count from 1 and wrap: in a table of 5, row 5 stays 5 and row 7 gives (7 -
                // 1) % 5 + 1 = 2. An empty table asks for index 0, which also avoids a division by
                // zero. `rows` is read with the index of `validParts`, so both must keep the same
                // order.
                rig->switchPart(dna::getPropertiesFromIndex(part, count > 0 ? (f.rows[i] - 1) % count + 1 : 0));
            }
            rig->endOfInitChar("torso");
            creature::holdStillPose(*rig);
            body->setX(0);
            shadowGr->setX(0);
        }
        // Kept even when no body was made, so the result matches `friends` index by index;
        // `lineUp` passes over such a rig.
        rigs.push_back(std::move(rig));
    }
    return rigs;
}

void lineUp(std::span<const std::unique_ptr<creature::character>> rigs, const Row& row) {
    struct Place {
        platform::Group* group;
        platform::Bounds extent;  // of the creature in the frame of the friends' group
        double x, ground, scale;  // where it stood and how big, before the line-up
    };
    std::vector<Place> places;
    double total = 0;
    for (const auto& rig : rigs) {
        platform::Group* body = rig->getChar();
        platform::Group* place = body != nullptr ? body->parent() : nullptr;
        if (place == nullptr) continue;
        // The creature's own box: its shadow may reach under a neighbour.
        places.push_back({place, shownExtent(*body, body->localMap().then(place->localMap())), place->x(), place->y(),
                          place->xScale()});
        total += places.back().extent.width();
    }
    if (places.empty() || total <= 0) return;
    // The gaps keep their size when the friends shrink, so they are taken off the span before the
    // scale is worked out.
    const double gaps = row.gap * static_cast<double>(places.size() - 1);
    // Stands the row at k times their size; answers the largest k at which every head stays below the top.
    const auto stand = [&](double k) {
        double x = (row.left + row.right - total * k - gaps) / 2;
        double fit = k;
        for (const Place& p : places) {
            const double ground = x < row.corner.xMax ? row.corner.yMin : p.ground;
            p.group->setScale(p.scale * k);
            // `x` is where the left edge of the box must land, while a group is placed by its
            // origin. With the origin at 300, the box starting at 240 and k = 0.5, the group goes
            // to x + 30.
            p.group->setPosition(x - (p.extent.xMin - p.x) * k, ground);
            x += p.extent.width() * k + row.gap;
            const double height = p.ground - p.extent.yMin;
            // The feet stay put, so the height above them shrinks with k: 400 of room for a height
            // of 500 allows 0.8.
            if (height > 0) fit = std::min(fit, (ground - row.top) / height);
        }
        return fit;
    };
    // Capped at 1, so a short row is centred but not enlarged. The second call of `stand` starts
    // again from the saved places, so the two scales do not multiply.
    const double k = std::min(1.0, (row.right - row.left - gaps) / total);
    if (const double fit = stand(k); fit < k) stand(fit);
}

}  // namespace screens

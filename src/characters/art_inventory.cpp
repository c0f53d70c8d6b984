/*
 * Walks the types of the part catalogues and gathers one entry per picture file, with its drawn
 * sizes, whether it is tinted, and its joint points in picture pixels. A Collector merges uses
 * that share a file, and addLimb handles the chained segments of arms and legs. The catalogues
 * give offsets from a pivot or a frame's origin, so that origin's place in the picture is added
 * before a point is stored. Taking the list moves it out of the collector, so it comes last.
 */
#include "characters/art_inventory.hpp"

#include <algorithm>
#include <map>
#include <sstream>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/torso.hpp"
#include "common/log.hpp"

namespace characters {
namespace {

// add and byPhoto return references into a vector, and the next new photo may move its elements,
// so finish with one before asking for another picture.
class Collector {
  public:
    // The picture of a layer, with its pivot; later names of the same file add their points.
    ArtPicture& add(const std::string& part, const ImageLayer& layer, const std::string& owner,
                    const std::optional<std::string>& pngColor = {}) {
        ArtPicture& picture = byPhoto(part, layer.photo, layer.w, layer.h, pngColor);
        picture.points.push_back({owner + " pivot", layer.pivotX() * layer.w, layer.pivotY() * layer.h});
        return picture;
    }
    ArtPicture& byPhoto(const std::string& part, const std::string& photo, double w, double h,
                        const std::optional<std::string>& pngColor = {}) {
        auto it = index_.find(photo);
        if (it == index_.end()) {
            // A position, unlike a pointer, survives the vector's growth; it is taken before the
            // push, while size is still the new entry's place.
            it = index_.emplace(photo, pictures_.size()).first;
            pictures_.push_back({part, photo, w, h, {}, {}});
        }
        ArtPicture& picture = pictures_[it->second];
        // One use without a baked colour is enough to mark the picture as tinted, whatever its
        // other uses say.
        picture.tinted = picture.tinted || !pngColor;
        const std::pair<double, double> size{w, h};
        // A file drawn at 100 by 80 and later at 50 by 40 lists both sizes here but keeps the
        // first as its own; a width of 0, as for the eye mask, adds none.
        if (w > 0 && std::find(picture.drawnSizes.begin(), picture.drawnSizes.end(), size) == picture.drawnSizes.end())
            picture.drawnSizes.push_back(size);
        return picture;
    }
    std::vector<ArtPicture> take() { return std::move(pictures_); }

  private:
    std::vector<ArtPicture> pictures_;
    std::map<std::string, std::size_t> index_;
};

// A point given in a segment's own frame (origin at its pivot), in the picture's pixels.
ArtPoint onSegment(const std::string& what, const ImageLayer& layer, double x, double y) {
    // With a pivot at 0.5, 0.1 of a 51 by 213 picture, an offset of -5, 170 lands at 25.5 - 5 =
    // 20.5 and 21.3 + 170 = 191.3.
    return {what, layer.pivotX() * layer.w + x, layer.pivotY() * layer.h + y};
}

// A limb's segments with their baked colours: top, bot, and the hand or foot.
struct LimbColours {
    std::optional<std::string> top, bot, end;
};

// Marks each joint on the segment above it, before the next picture is added and topPicture or
// botPicture could go stale. The chain stops at the first absent segment, so a hand or foot counts
// only when there is a lower segment.
void addLimb(Collector& c, const std::string& part, const std::string& type, const LimbSegment& top,
             const std::optional<LimbSegment>& bot, const std::optional<LimbSegment>& end, const char* endName,
             const LimbColours& colours) {
    ArtPicture& topPicture = c.add(part, top, type + " top", colours.top);
    if (!bot) return;
    topPicture.points.push_back(onSegment(type + " knee or elbow", top, bot->x, bot->y));
    ArtPicture& botPicture = c.add(part, *bot, type + " bot", colours.bot);
    if (!end) return;
    botPicture.points.push_back(onSegment(type + " " + endName + " joint", *bot, end->x, end->y));
    c.add(part, *end, type + " " + endName, colours.end);
}

}  // namespace

std::vector<ArtPicture> artInventory() {
    std::ostringstream quiet;
    const common::Log log(false, quiet);
    Collector c;

    const FaceCatalogue faces(log);
    for (const std::string& type : faceTypes()) {
        // The dereference relies on faceTypes listing only types that getElement finds; the loops
        // below rely on the same for their catalogues.
        const FaceElement f = *faces.getElement(type);
        ArtPicture& p = c.byPhoto("face", f.photo, f.w, f.h, f.pngColor);
        const double ox = f.w / 2, oy = f.anchorY * f.h;  // the head frame's origin in the picture
        p.points.push_back({type + " anchor", ox, oy});
        p.points.push_back({type + " mouth", ox + f.mouthPos.x.value_or(0), oy + f.mouthPos.y});
    }
    const NeckCatalogue necks(log);
    for (const std::string& type : neckTypes()) {
        const NeckElement n = *necks.getElement(type);
        c.add("neck", n, type, n.pngColor).points.push_back(onSegment(type + " head point", n, 0, n.headPosY));
    }
    const EarsCatalogue ears(log);
    for (const std::string& type : earTypes()) c.add("ears", *ears.getElement(type), type);
    const HairCatalogue hair(log);
    for (const std::string& type : hairTypes()) {
        const HairElement tuft = *hair.getElement(type);
        c.add("hair", tuft, type, tuft.pngColor);
    }

    const EyesCatalogue eyes(log);
    for (const std::string& type : eyeTypes()) {
        const EyeElement e = *eyes.getElement(type);
        c.add("eyes", e.back, type + " back", e.backPngColor);
        c.add("eyes", e.white, type + " white");
        c.add("eyes", e.iris, type + " iris");
        if (e.lash) c.byPhoto("eyes", e.lash->photo, e.lash->w, e.lash->h);
    }
    c.byPhoto("eyes", "characters/eyes/mask.jpg", 0, 0);

    const TorsoCatalogue torsos(log);
    for (const std::string& type : torsoTypes()) {
        const TorsoElement t = *torsos.getElement(type);
        ArtPicture& p = c.byPhoto("torso", t.photo, t.w, t.h, t.pngColor);
        // The body frame's origin in the picture: the picture is centred on (0, y).
        const double ox = t.w / 2, oy = t.h / 2 - t.y;
        // With a height of 400 and a y of 30, the picture's top lies at 30 - 200 = -170 in the
        // body frame, so oy is 170. Sockets are collected for both values of two.
        for (bool two : {false, true})
            for (const platform::Point& s : t.sockets(two)) p.points.push_back({type + " socket", ox + s.x, oy + s.y});
        p.points.push_back({type + " neck", ox + t.headNeckPos.x, oy + t.headNeckPos.y});
        // Only a hip's x is used; its height is that of the body origin.
        for (const platform::Point& l : t.legPos1Pair) p.points.push_back({type + " hip", ox + l.x, oy});
        for (const platform::Point& l : t.legPos2Pairs) p.points.push_back({type + " hip", ox + l.x, oy});
    }
    c.byPhoto("torso", std::string(torsoCirclePhoto), torsoCircleSize, torsoCircleSize)
        .points.push_back({"socket mark centre", torsoCircleSize / 2, torsoCircleSize / 2});

    const ArmsCatalogue arms(log);
    for (const std::string& type : armTypes()) {
        const ArmElement a = *arms.getElement(type);
        // No colour is passed for the hand, so hand pictures count as tinted even where the arm is
        // black, as in T18.
        addLimb(c, "arms", type, a.top, a.bot, a.hand, "wrist", {a.topPngColor, a.botPngColor, {}});
    }
    const LegsCatalogue legs(log);
    for (const std::string& type : legTypes()) {
        const LegElement l = *legs.getElement(type);
        addLimb(c, "legs", type, l.top, l.bot, l.foot, "ankle", {l.topPngColor, l.botPngColor, l.footPngColor});
    }
    return c.take();
}

}  // namespace characters

/*
 * Assembles body parts on a display stage from nested groups, tinted pictures and marker dots.
 * Each joint is a group placed at its point in the parent's frame, so turning or mirroring it
 * carries along whatever hangs from it. Depth follows creation order, later children lying in
 * front, which is why the order of calls matters and why some groups are made empty and filled
 * later. Heads build on the eye drawing, and dressed heads on the plain head. Colours travel as
 * palette names and are resolved when a picture is made.
 */
#include "part_drawings.hpp"

#include <sstream>

#include "characters/palette.hpp"
#include "common/log.hpp"
#include "platform/display/circle.hpp"
#include "platform/display/group.hpp"
#include "platform/display/image.hpp"
#include "platform/display/stage.hpp"

namespace sheets {
namespace {

// Without a "+", find() gives npos and substr() returns the whole name: "A+B" gives "A", and "A"
// gives "A".
std::string firstHalf(std::string_view colorType) {
    return std::string(colorType.substr(0, colorType.find('+')));
}

// A name without "+" serves for both halves, so a limb given one colour gets a hand or foot of
// that colour too.
std::string secondHalf(std::string_view colorType) {
    const std::size_t plus = colorType.find('+');
    return std::string(plus == std::string_view::npos ? colorType : colorType.substr(plus + 1));
}

platform::Group* group(platform::Group& into, double x = 0, double y = 0) {
    auto* g = into.stage().create<platform::Group>(&into);
    g->setPosition(x, y);
    return g;
}

}  // namespace

platform::DisplayObject* picture(platform::Group& into, const characters::ImageLayer& layer, std::string_view colorType,
                                 const std::optional<std::string>& pngColor) {
    auto* image = into.stage().create<platform::Image>(&into, layer.photo, layer.w, layer.h);
    // Puts the pivot at the picture's origin, so later moves and turns act about the joint and not
    // the middle of the image.
    image->setAnchor(layer.pivotX(), layer.pivotY());
    const std::string_view colour = pngColor ? std::string_view(*pngColor) : colorType;
    if (!pngColor) {
        // An unknown colour name falls back to white.
        const platform::Color c = characters::palette::getColor(colour).value_or(platform::Color{1, 1, 1});
        image->setFill(c);
    }
    return image;
}

void dot(platform::Group& into, double x, double y, platform::Color color, double radius) {
    auto* c = into.stage().create<platform::Circle>(&into, radius);
    c->setPosition(x, y);
    c->setFill(color);
}

void drawEye(platform::Group& into, const characters::EyeElement& eye, std::string_view backColor, bool rightHand) {
    auto* back = group(into);
    auto* main = group(into, rightHand ? eye.mainX_R : eye.mainX_L, eye.mainY);
    // The back was created first and so lies under the white and iris; this reverses the two for
    // eyes whose back covers them.
    if (eye.backIsFront) back->toFront();
    picture(*back, eye.back, backColor, eye.backPngColor);
    if (eye.lash) {
        // The lash hangs in the back's group, so it follows the back when that is mirrored for the
        // right hand.
        auto* lash = picture(*back, *eye.lash, "BLACK");
        lash->setPosition(eye.lash->x, eye.lash->y);
        lash->setRotation(eye.lash->rot);
    }
    // Only the back and lash are mirrored. The white and iris keep their orientation and are just
    // moved to the right hand's own x.
    if (rightHand) back->setXScale(-1);
    picture(*main, eye.white, "WHITE");
    picture(*main, eye.iris, "PURPLE_BLUE");
}

void drawHead(platform::Group& into, const characters::FaceElement& face, std::string_view colorType,
              const std::optional<characters::EyeElement>& eye, std::string_view category, int eyeCount) {
    std::ostringstream quiet;
    const common::Log log(false, quiet);
    const bool behind = face.circleEyesAtBack || (eye && eye->behindFace());
    // The three layers are created in depth order: eyes behind, face, eyes in front. The eyes are
    // added later to one of the two groups, so filling them late doesn't change what covers what.
    auto* backEyes = group(into);
    characters::ImageLayer facePicture{face.photo, face.w, face.h, 0.5, face.anchorY};
    picture(into, facePicture, colorType, face.pngColor);
    auto* frontEyes = group(into);
    const std::string faceColour = face.pngColor.value_or(std::string(colorType));
    // Eyes behind the face take its very colour; those in front take the darker shade, which sets
    // them off from it. A pre-painted face supplies its own colour name in place of colorType.
    const std::string backColour = behind ? faceColour : characters::palette::getDarkColorType(faceColour);
    if (eye && eyeCount > 0) {
        const characters::EyePosList list = face.getEyePos(category, log).at(eyeCount);
        for (const characters::PosEntry& p : list.entries) {
            auto* one = group(behind ? *backEyes : *frontEyes, p.x.value_or(0), p.y);
            // An eye's own scale wins, then the one for the whole list, then 1: with none on the
            // eye and 0.8 on the list, it is drawn at 0.8.
            one->setScale(p.sc.value_or(list.sc.value_or(1)));
            one->setRotation(p.rot.value_or(0));
            // Eyes more than 2 right of the middle are drawn as right-hand ones; a lone eye at x =
            // 0 counts as left.
            drawEye(*one, *eye, backColour, p.x.value_or(0) > 2);
        }
    }
    dot(into, face.mouthPos.x.value_or(0), face.mouthPos.y, {0.85, 0.2, 0.3}, 9);
}

void drawDressedHead(platform::Group& into, const characters::FaceElement& face, std::string_view colorType,
                     const characters::EarElement& ear, std::string_view hairType, const characters::HairElement& hair,
                     const characters::EyeElement& eye) {
    std::ostringstream quiet;
    const common::Log log(false, quiet);
    const std::string dark = characters::palette::getDarkColorType(colorType);
    for (const double side : {1.0, -1.0}) {
        auto* one = group(into, side * face.earPos.x.value_or(0), face.earPos.y);
        one->setRotation(face.earPos.rot.value_or(0));
        one->setXScale(side);
        picture(*one, ear, dark);
    }
    // The number of flips is the number of tufts asked for, and goes into the face's lookup with
    // the type name.
    const auto total = static_cast<int>(hair.flips.size());
    const characters::HairPosList spots = face.getHairPos({std::string(hairType), total}, log);
    // Made in depth order before any is filled, so the head can be drawn last and still lie
    // between the two hair layers.
    auto* behindHair = group(into);
    auto* faceLayer = group(into);
    auto* aboveHair = group(into);
    // Stops at the shorter list: three spots and two flips give two tufts.
    for (std::size_t i = 0; i < spots.size() && i < hair.flips.size(); ++i) {
        auto* tuft =
            group(hair.aboveFace.value_or(false) ? *aboveHair : *behindHair, spots[i].x.value_or(0), spots[i].y);
        tuft->setRotation(spots[i].rot.value_or(0));
        // The flip is used directly as the horizontal scale, so -1 mirrors the tuft.
        tuft->setXScale(hair.flips[i]);
        picture(*tuft, hair, dark, hair.pngColor);
    }
    drawHead(*faceLayer, face, colorType, eye, "simpleL", 2);
}

void drawArm(platform::Group& into, const characters::ArmElement& arm, std::string_view colorType, double bend) {
    const std::string limb = firstHalf(colorType), hand = secondHalf(colorType);
    // The hand stands behind the forearm, the forearm behind the upper arm.
    if (arm.bot) {
        auto* bot = group(into, arm.bot->x, arm.bot->y);
        bot->setRotation(bend);
        if (arm.hand) {
            auto* h = group(*bot, arm.hand->x, arm.hand->y);
            // The hand sits inside the forearm's group, so the turns add up: a bend of 35 leaves
            // it at 35 + 17.5 = 52.5 degrees to the upper arm.
            h->setRotation(bend / 2);
            picture(*h, *arm.hand, hand);
        }
        picture(*bot, *arm.bot, limb, arm.botPngColor);
    }
    // Drawn after the lower parts to cover the joint. An arm without a lower segment is this
    // picture alone.
    picture(into, arm.top, limb, arm.topPngColor);
    dot(into, 0, 0, {0.9, 0.1, 0.5}, 6);
}

void drawLeg(platform::Group& into, const characters::LegElement& leg, std::string_view colorType, double bend) {
    const std::string limb = firstHalf(colorType), foot = secondHalf(colorType);
    auto* whole = group(into, 0, leg.y);
    if (leg.bot) {
        auto* bot = group(*whole, leg.bot->x, leg.bot->y);
        bot->setRotation(bend);
        picture(*bot, *leg.bot, limb, leg.botPngColor);
        if (leg.foot) {
            auto* f = picture(*bot, *leg.foot, foot, leg.footPngColor);
            f->setPosition(leg.foot->x, leg.foot->y);
            // Undoes the shin's turn, so the foot moves with the leg but stays level: -25 + 25 =
            // 0.
            f->setRotation(-bend);
        }
    }
    picture(*whole, leg.top, limb, leg.topPngColor);
    dot(*whole, 0, 0, {0.9, 0.1, 0.5}, 6);
    // The ground line the feet stand on, and the hip line the body rests at.
    for (int i = -10; i <= 10; ++i) dot(into, 12.0 * i, 0, {0.2, 0.6, 0.2}, 3);
    for (int i = -5; i <= 5; ++i) dot(into, 12.0 * i, leg.bodyGrOutY, {0.2, 0.3, 0.9}, 3);
}

void drawTorso(platform::Group& into, const characters::TorsoElement& torso, std::string_view colorType) {
    auto* body = group(into, 0, torso.y);
    picture(*body, {torso.photo, torso.w, torso.h}, colorType, torso.pngColor);
    const std::string socketColour = torso.pngColor.value_or(std::string(colorType));
    // One set of sockets is shown as darkened discs at 0.8 of their size, the other as small dots
    // further down. All marks go in after the body, and outside its group, so they lie on top and
    // aren't moved by torso.y.
    for (const platform::Point& s : torso.sockets(true)) {
        auto* mark = picture(
            into, {std::string(characters::torsoCirclePhoto), characters::torsoCircleSize, characters::torsoCircleSize},
            characters::palette::getDarkColorType(socketColour));
        mark->setPosition(s.x, s.y);
        mark->setScale(0.8);
    }
    for (const platform::Point& s : torso.sockets(false)) dot(into, s.x, s.y, {0.9, 0.1, 0.5}, 6);
    dot(into, torso.headNeckPos.x, torso.headNeckPos.y, {0.1, 0.3, 0.9}, 9);
    // Only x is taken from the leg points; the dots are set at height 0.
    for (const platform::Point& l : torso.legPos2Pairs) dot(into, l.x, 0, {0.2, 0.6, 0.2}, 7);
}

}  // namespace sheets

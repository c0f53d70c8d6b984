#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "characters/eyes.hpp"
#include "characters/face.hpp"
#include "characters/head_parts.hpp"
#include "characters/limbs.hpp"
#include "characters/torso.hpp"

namespace platform {
class Group;
class ImageSheet;
}  // namespace platform

namespace sheets {

// The parts drawn the way the rig puts them together, each in its own frame: a picture at its
// size about its pivot, tinted unless it is pre-painted.
platform::DisplayObject* picture(platform::Group& into, const characters::ImageLayer& layer, std::string_view colorType,
                                 const std::optional<std::string>& pngColor = {});

// A face with its eyes for a category and count, the eyes behind it where they belong; eyes of
// `eyeType` (none: no eyes).
void drawHead(platform::Group& into, const characters::FaceElement& face, std::string_view colorType,
              const std::optional<characters::EyeElement>& eye, std::string_view category, int eyeCount);
// A whole head: ears at the face's ear points (the second mirrored) and a hair type's tufts at the
// face's hair points, behind the face unless the hair sits above it, and two front eyes.
void drawDressedHead(platform::Group& into, const characters::FaceElement& face, std::string_view colorType,
                     const characters::EarElement& ear, std::string_view hairType, const characters::HairElement& hair,
                     const characters::EyeElement& eye);
void drawEye(platform::Group& into, const characters::EyeElement& eye, std::string_view backColor, bool rightHand);
// A limb assembled from its segments, each lower joint turned by `bend` degrees.
void drawArm(platform::Group& into, const characters::ArmElement& arm, std::string_view colorType, double bend);
void drawLeg(platform::Group& into, const characters::LegElement& leg, std::string_view colorType, double bend);
// The torso with its socket marks, neck point and hip points.
void drawTorso(platform::Group& into, const characters::TorsoElement& torso, std::string_view colorType);
// A marker dot, for the points a part hangs on.
void dot(platform::Group& into, double x, double y, platform::Color color, double radius = 7);

}  // namespace sheets

#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "characters/face.hpp"
#include "characters/limbs.hpp"
#include "characters/torso.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/group.hpp"
#include "platform/display/object.hpp"
#include "platform/time/timers.hpp"

// The typed fields the rig hangs on the creature's display objects.
namespace creature {

// On the root group `char`.
struct CharState : platform::Attachment {
    bool isInLight = true;
    bool onSwitching = false;
    double touchTime = 0;
    platform::TimerHandle myTimer;  // the pending reaction clip
};

// The limits the pose player keeps a clip's keys within: set by the torso on the body group and by
// the face on the head groups. None means no limit.
struct PoseLimits : platform::Attachment {
    std::optional<double> maxY;
    std::optional<double> maxRot;
};

// Fields of one part object (limb, ear, hair piece, nose).
struct PieceInfo : platform::Attachment {
    double flip = 1;
    bool isWing = false;
    double holeSc = 1;
    bool atBack = false;
    bool aboveFace = false;
    std::optional<double> maxRot;
    std::string type;
    // Legs.
    double legY = 0;
    double bodyGrOutY = 0;
    double xOffset = 0;
};

// The pieces of a limb group: the upper segment last, so it covers the joint.
struct LimbParts : platform::Attachment {
    platform::Ref<platform::DisplayObject> top;
    platform::Ref<platform::Group> botGr;
    platform::Ref<platform::DisplayObject> bot;
    platform::Ref<platform::Group> handGr;
    platform::Ref<platform::DisplayObject> hand;
    platform::Ref<platform::DisplayObject> foot;
    // The leg on slot 1 carries the clip tuning of the creature's legs.
    std::optional<characters::LegTuning> tuning;
};

// The layers of one eye.
struct EyeParts : platform::Attachment {
    platform::Ref<platform::Group> mainGr;
    platform::Ref<platform::Group> backGr;
    platform::Ref<platform::DisplayObject> white, iris, lidT, lidB, back, lash;
    int dirType = 0;  // 1 looks left, 2 right, 3 centre
    double yBefore = 0, rotBefore = 0, scBefore = 1;
};

// The five colours of an eye to tint, each when given.
struct EyeTint {
    std::optional<std::string> irisC, lashC, whiteC, backC, lidC;
    bool fromFaceChange = false;
};

// The torso group's geometry.
struct TorsoParts : platform::Attachment {
    characters::TorsoElement element;
    platform::Ref<platform::DisplayObject> image;
    std::array<platform::Ref<platform::DisplayObject>, 4> holes;
};

// The face image's anchors for the other head pieces.
struct FaceInfo : platform::Attachment {
    characters::FaceElement element;
};

struct NeckInfo : platform::Attachment {
    double headPosY = 0;
    double wRatio = 1;
};

struct MouthInfo : platform::Attachment {
    std::string type;
};

// The face morph's circle.
struct MorphCircle : platform::Attachment {};

}  // namespace creature

#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "characters/mouth/mouth_sequences.hpp"
#include "characters/part_tables.hpp"
#include "platform/core/ref.hpp"
#include "platform/display/object.hpp"

namespace common {
class Log;
}

namespace platform {
class ImageSheet;
class Sprite;
class Stage;
}  // namespace platform

namespace characters {

// Where the centre of a mouth sprite's canvas stands in the mouth group, for one type and expression.
struct MouthElement {
    std::optional<double> xOffset;
    std::optional<double> yOffset;
};

// One mouth cue of a clip: an expression and a sequence to show, a voice to speak.
struct MouthCue {
    std::optional<std::string> expr;
    std::optional<std::string> seq;
    std::optional<std::string> voice;
    std::optional<int> fr;  // 1-based position in the sequence
};

// The mouth sprite a mouth group shows, kept on the group.
struct MouthGroupSprite : platform::Attachment {
    platform::Ref<platform::Sprite> sprite;
};

// What the rig hands the mouth catalogue once, before anything else.
struct MouthInitParams {
    std::function<const SingleEntry*(std::string_view part)> getCurPart;
    std::function<void(const std::optional<std::string>& voice)> playVoiceSound;
    std::function<std::string()> getVoiceType;      // accepted, not used
    std::function<void(bool on)> overrideDefMouth;  // accepted, not used
};

struct SwitchMouthParams {
    Props id;
    std::optional<std::string> expr;
    std::optional<std::string> seq;
    std::optional<int> fr;
};

// The mouth: unlike the other catalogues it stays loaded while the rig lives and keeps the
// expression and sequence its sprite shows. A mouth is an animated sprite over one sheet per type
// and expression; cues swap the sprite or its sequence and speak.
class MouthCatalogue {
  public:
    MouthCatalogue(const common::Log& log, platform::Stage& stage) : log_(log), stage_(stage) {}

    // The cue that shows what the mouth shows now; clips without mouth cues play it.
    [[nodiscard]] MouthCue getDefMouthValues() const;
    void firstTimeInit(MouthInitParams params);
    void init(PartTables& curParts, PartTables& nextParts) const;
    [[nodiscard]] bool checkValidId(const Props& row) const;
    // Stores the row itself as the staged id.
    void setId(PartTables& parts, const Props& id) const;
    [[nodiscard]] std::string getType(const std::optional<Props>& id) const;
    [[nodiscard]] std::optional<MouthElement> getElement(std::string_view type, std::string_view expr) const;

    // A new sprite of the row's type, not playing and in no group yet (it stands on the stage's
    // root until the caller inserts it). The type must be one of "T1" to "T10".
    platform::Sprite* switchMouthSP(const SwitchMouthParams& p);
    // Applies one cue to the creature's current mouth.
    void animateMouth(const MouthCue& cue);
    // Loads one more sheet of the last type shown, if one is still to load. Called once a frame, it
    // has every expression of the mouth at hand before a clip asks for it, without one frame paying
    // for them all.
    void loadNextSheet();

    [[nodiscard]] const std::string& expr() const { return expr_; }
    [[nodiscard]] const std::string& seq() const { return seq_; }

  private:
    const common::Log& log_;
    platform::Stage& stage_;
    std::string expr_ = "smile_laugh";
    // No expression holds this name: a fresh mouth rests on its first picture.
    std::string seq_ = "sadIdle_seq";
    std::function<const SingleEntry*(std::string_view)> getCurPart_;
    std::function<void(const std::optional<std::string>&)> playVoiceSound_;

    // The sheet of an expression of a type, loaded once while that type (at the stage's picture size)
    // is the last one shown.
    std::shared_ptr<const platform::ImageSheet> sheet(std::string_view type, std::string_view expr);
    // The sequences of an expression for a type, read once.
    const std::vector<MouthSeq>& sequences(std::string_view expr, std::string_view type);
    std::string sheetsType_, sheetsSuffix_;
    std::map<std::string, std::shared_ptr<const platform::ImageSheet>, std::less<>> sheets_;  // by expression
    std::map<std::string, std::vector<MouthSeq>, std::less<>> sequences_;                     // by expression and type
};

std::vector<std::string> mouthTypes();

}  // namespace characters

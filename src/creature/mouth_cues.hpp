#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "creature/clip_format.hpp"

namespace platform {
class Random;
}

// The ready-made mouth cues of the clips: expressions with the voices that go with them, for each of
// the three voice types. Every call draws its random choices afresh.
namespace creature {

struct MouthExprParams {
    // "funny", "look", "laugh", "smile", "like", "dislike", "notSure", "scared", "cry", "angry" or
    // "idle"; none draws one of funny, look, laugh and idle; any other name gives the idle cues.
    std::optional<std::string> type;
    int frameOffset = 0;
    std::optional<std::string> smileType;  // "small" or "big"
    bool skipScream = false;
    bool onlyAtStart = false;
};

// The cues of one expression, from frame 1 + frameOffset. The idle cues ignore the offset and follow
// the clip being started (`ctx.starting`): none without one.
MouthCues createMouthExpr(const ClipMouthParams& ctx, const MouthExprParams& p = {});

struct OpenMouthParams {
    bool closeAfter = false;
    int frameOffset = 0;
};
// One cue that opens the mouth (and shuts it again with `closeAfter`) with a short voice.
MouthCues openMouthCue(const ClipMouthParams& ctx, const OpenMouthParams& p = {});

// The mouth of a reaction clip the rig asks for: "open" opens the mouth and shuts it again with a
// short voice; any other kind is a cue type of createMouthExpr.
MouthFunction reactionMouth(std::string kind);

// "scream" in two cases of three, else one of "scared1" to "scared3"; never "scream" with skipScream.
std::string getScaredVoice(platform::Random* random, bool skipScream);

// Every voice id the play scene loads for each voice type, without the voice-type prefix.
const std::vector<std::string>& voiceIds();
bool isVoiceId(std::string_view id);
// The play scene's body sounds.
const std::vector<std::string_view>& bodySoundIds();
bool isBodySoundId(std::string_view id);

}  // namespace creature

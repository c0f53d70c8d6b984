#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace characters {

// The six mouth expressions, in their fixed order.
inline constexpr std::array<std::string_view, 6> mouthExprs{"smile_laugh", "silly_tongue", "sad_cry",
                                                            "snore",       "sneeze",       "chew"};

bool isMouthExpr(std::string_view expr);
// The frames every sheet of an expression holds, which its sequences use up to the last.
int mouthFrameCount(std::string_view expr);

// A named run over the frames of an expression's sheet, 1-based, played once. Without a time it
// shows one entry a display frame, in step with the clips.
struct MouthSeq {
    std::string name;
    std::vector<int> frames;
    int loopCount = 1;
    std::optional<double> time;  // ms for one pass
};

// The sequences of an expression for a mouth type, in their fixed order; only the chew
// expression's "smell_seq" depends on the type. Empty for an unknown expression.
std::vector<MouthSeq> mouthSequences(std::string_view expr, std::string_view type);

// A run written as the sheets' animators write it: "a-b" counts up or down, "fxn" repeats a
// frame, "(...)xn" repeats a run, items separated by commas. Throws std::invalid_argument on a
// malformed text.
std::vector<int> parseFrameRun(std::string_view text);

// The time of a sequence that runs at its own pace: 1000 x frames / frames per second.
double sequenceTime(int frameCount = 20, double framesPerSecond = 30);

}  // namespace characters

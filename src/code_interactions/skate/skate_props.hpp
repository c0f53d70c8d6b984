#pragma once

#include <string>

namespace platform {
class Group;
class Image;
class Sprite;
class Stage;
}  // namespace platform

// The skateboard's sheet of props, and the running chicken's sheet that lives with the elephant's
// art. Each call cuts a new sheet; what it returns is at full content size at either image size.
namespace code_interactions::skate {

// The prop of `type` ("banana", "city", "column", "dog", "elephant", "hedghoc", "hole", "om",
// "poo", "roadline", "char1" to "char3"); any other type gives the skateboard.
platform::Image* createFrames(platform::Stage& stage, platform::Group* parent, const std::string& dir,
                              const std::string& type);

// The running chicken with its three run sequences, each passing once and reporting "ended".
platform::Sprite* createChickenSprite(platform::Stage& stage, platform::Group* parent, const std::string& dir);

}  // namespace code_interactions::skate

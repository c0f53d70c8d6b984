#pragma once

#include <string>

#include "platform/core/geometry.hpp"

namespace common {

// Asset folders; folders end in "/".
inline constexpr const char* cImgDir = "zImages/";
inline constexpr const char* soundsCommonDir = "zSounds/";
inline constexpr const char* navImgDir = "navigation/myImages/";
inline constexpr const char* navSndDir = "navigation/mySounds/";
inline constexpr const char* gameDir = "game/";
inline constexpr const char* miscDir = "misc/";
inline constexpr const char* miscImgDir = "misc/myImages/";

// A folder path turned into a module-path prefix: every "/" becomes ".".
std::string getDotDir(std::string path);

// The screens' background colour.
inline constexpr platform::Color backColor{0.946, 0.934, 0.895, 1};
inline constexpr double iconAlphaForGame = 1;

// Reserved audio channels.
inline constexpr int reservedChannels = 3;
inline constexpr int homeMusicReserveChannel = 1;
inline constexpr int gameMusicReserveChannel = 2;
inline constexpr int voiceReserveChannel = 3;

// Collision filters: two bodies collide when each one's category shares a bit with the other's mask.
struct CollisionFilter {
    unsigned categoryBits;
    unsigned maskBits;
};
inline constexpr CollisionFilter filterWithAllProps{1, 6};  // the play scene's borders
inline constexpr CollisionFilter filterPropsExc{2, 1};      // props that meet the borders only
inline constexpr CollisionFilter filterProps{4, 5};         // props that meet the borders and each other
inline constexpr CollisionFilter bordersForDna{8, 16};      // the DNA strip's borders
inline constexpr CollisionFilter filterDna{16, 24};         // DNA pieces

// Physics scale: content units a metre.
inline constexpr double physicsScale = 380;

}  // namespace common

#pragma once

#include <cstddef>
#include <string>

namespace platform {

// Masks that can hide one draw at once: a masked image inside masked groups, four deep. A deeper
// nest keeps its innermost masks.
inline constexpr std::size_t maxMasks = 4;

// The sources of the one shader pair, for 0 to maxMasks masks. Valid as GLSL ES 1.00 and GLSL 1.20.
std::string vertexShaderSource(std::size_t masks);
std::string fragmentShaderSource(std::size_t masks);

}  // namespace platform

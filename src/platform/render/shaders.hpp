#pragma once

#include <string>

namespace platform {

// The sources of the one shader pair, for 0, 1 or 2 masks. Valid as GLSL ES 1.00 and GLSL 1.20.
std::string vertexShaderSource(int masks);
std::string fragmentShaderSource(int masks);

}  // namespace platform

#include "platform/render/shaders.hpp"

namespace platform {

namespace {
std::string header(int masks) {
    return "#define MASKS " + std::to_string(masks) + "\n";
}
}  // namespace

std::string vertexShaderSource(int masks) {
    return header(masks) + R"(
attribute vec2 aPos;
attribute vec2 aUv;
attribute vec4 aColor;
uniform vec4 uScreen;
uniform vec3 uMask0U;
uniform vec3 uMask0V;
uniform vec3 uMask1U;
uniform vec3 uMask1V;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vMask0;
varying vec2 vMask1;
void main() {
    gl_Position = vec4(aPos.x * uScreen.x + uScreen.z, aPos.y * uScreen.y + uScreen.w, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vec3 p = vec3(aPos, 1.0);
#if MASKS > 0
    vMask0 = vec2(dot(uMask0U, p), dot(uMask0V, p));
#endif
#if MASKS > 1
    vMask1 = vec2(dot(uMask1U, p), dot(uMask1V, p));
#endif
}
)";
}

std::string fragmentShaderSource(int masks) {
    return header(masks) + R"(
#ifdef GL_ES
#ifdef GL_FRAGMENT_PRECISION_HIGH
precision highp float;
#else
precision mediump float;
#endif
#endif
uniform sampler2D uTexture;
uniform sampler2D uMask0;
uniform sampler2D uMask1;
varying vec2 vUv;
varying vec4 vColor;
varying vec2 vMask0;
varying vec2 vMask1;
// Outside the bitmap everything is hidden.
float maskAt(sampler2D mask, vec2 uv) {
    float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);
    return texture2D(mask, uv).r * inside;
}
void main() {
    vec4 color = texture2D(uTexture, vUv) * vColor;
#if MASKS > 0
    color *= maskAt(uMask0, vMask0);
#endif
#if MASKS > 1
    color *= maskAt(uMask1, vMask1);
#endif
    gl_FragColor = color;
}
)";
}

}  // namespace platform

/*
 * Assembles the text of a vertex and a fragment shader whose declarations and code grow with the
 * number of masks. Both take their mask lines from perMask, so the vMask varyings match by name; a
 * pair needs the same count, or the fragment shader could read a varying the vertex shader lacks.
 */
#include "platform/render/shaders.hpp"

namespace platform {

namespace {

// Repeats a line for each mask, with # standing for its number.
std::string perMask(std::size_t masks, const std::string& line) {
    // Zero masks give an empty string. With two, "varying vec2 vMask#;" becomes one line for
    // vMask0 and one for vMask1.
    std::string out;
    for (std::size_t i = 0; i < masks; ++i) {
        std::string copy = line;
        for (std::size_t at = copy.find('#'); at != std::string::npos; at = copy.find('#', at)) {
            copy.replace(at, 1, std::to_string(i));
        }
        out += copy + "\n";
    }
    return out;
}

}  // namespace

std::string vertexShaderSource(std::size_t masks) {
    // The 1.0 appended to the position turns the third component of uMask#U and uMask#V into an
    // offset, so the two dot products form an affine map.
    return "attribute vec2 aPos;\n"
           "attribute vec2 aUv;\n"
           "attribute vec4 aColor;\n"
           "uniform vec4 uScreen;\n"
           "varying vec2 vUv;\n"
           "varying vec4 vColor;\n" +
           perMask(masks, "uniform vec3 uMask#U;\nuniform vec3 uMask#V;\nvarying vec2 vMask#;") +
           "void main() {\n"
           "    gl_Position = vec4(aPos.x * uScreen.x + uScreen.z, aPos.y * uScreen.y + uScreen.w, 0.0, 1.0);\n"
           "    vUv = aUv;\n"
           "    vColor = aColor;\n"
           "    vec3 p = vec3(aPos, 1.0);\n" +
           perMask(masks, "    vMask# = vec2(dot(uMask#U, p), dot(uMask#V, p));") + "}\n";
}

std::string fragmentShaderSource(std::size_t masks) {
    // A mask scales all four channels, because premultiplied colour must fade together with its
    // alpha.
    return "#ifdef GL_ES\n"
           "#ifdef GL_FRAGMENT_PRECISION_HIGH\n"
           "precision highp float;\n"
           "#else\n"
           "precision mediump float;\n"
           "#endif\n"
           "#endif\n"
           "uniform sampler2D uTexture;\n"
           "varying vec2 vUv;\n"
           "varying vec4 vColor;\n" +
           perMask(masks, "uniform sampler2D uMask#;\nvarying vec2 vMask#;") +
           // Outside the bitmap everything is hidden.
           "float maskAt(sampler2D mask, vec2 uv) {\n"
           "    float inside = step(0.0, uv.x) * step(uv.x, 1.0) * step(0.0, uv.y) * step(uv.y, 1.0);\n"
           "    return texture2D(mask, uv).r * inside;\n"
           "}\n"
           "void main() {\n"
           "    vec4 color = texture2D(uTexture, vUv) * vColor;\n" +
           perMask(masks, "    color *= maskAt(uMask#, vMask#);") +
           "    gl_FragColor = color;\n"
           "}\n";
}

}  // namespace platform

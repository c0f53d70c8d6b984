#include "platform/render/renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <unordered_map>

#include "platform/display/stage.hpp"
#include "platform/render/shaders.hpp"

namespace platform {

namespace {

GLuint compile(GLenum type, const std::string& source) {
    const GLuint shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == 0) {
        std::array<char, 2048> log{};
        glGetShaderInfoLog(shader, static_cast<GLsizei>(log.size()), nullptr, log.data());
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return shader;
}

struct Program {
    GLuint id = 0;
    GLint screen = -1;
    std::array<GLint, maxMasks> maskU{}, maskV{};
};

Program link(std::size_t masks) {
    Program p;
    p.id = glCreateProgram();
    const GLuint vs = compile(GL_VERTEX_SHADER, vertexShaderSource(masks));
    const GLuint fs = compile(GL_FRAGMENT_SHADER, fragmentShaderSource(masks));
    glAttachShader(p.id, vs);
    glAttachShader(p.id, fs);
    glBindAttribLocation(p.id, 0, "aPos");
    glBindAttribLocation(p.id, 1, "aUv");
    glBindAttribLocation(p.id, 2, "aColor");
    glLinkProgram(p.id);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p.id, GL_LINK_STATUS, &ok);
    if (ok == 0) throw std::runtime_error("shader program does not link");
    glUseProgram(p.id);
    p.screen = glGetUniformLocation(p.id, "uScreen");
    glUniform1i(glGetUniformLocation(p.id, "uTexture"), 0);
    for (std::size_t i = 0; i < maxMasks; ++i) {
        const std::string n = std::to_string(i);
        p.maskU[i] = glGetUniformLocation(p.id, ("uMask" + n + "U").c_str());
        p.maskV[i] = glGetUniformLocation(p.id, ("uMask" + n + "V").c_str());
        const GLint sampler = glGetUniformLocation(p.id, ("uMask" + n).c_str());
        if (sampler >= 0) glUniform1i(sampler, static_cast<GLint>(i + 1));
    }
    return p;
}

bool hasExtension(const char* name) {
    const auto* all = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    return all != nullptr && std::strstr(all, name) != nullptr;
}

bool isPowerOfTwo(int v) {
    return v > 0 && (v & (v - 1)) == 0;
}

struct Uploaded {
    std::weak_ptr<const Texture> texture;
    GLuint name = 0;
    std::uint64_t serial = 0;  // GL reuses the names of deleted textures; serials are never reused
    long lastUsed = 0;         // the picture that last drew it
    bool mipmapped = false;
};

// A texture drawn smaller than this share of its size is sampled from mipmaps, made the first time it is; most
// pictures are drawn at their size and never need them, which spares a third of their memory in a software GL.
constexpr double mipmapBelow = 0.8;

// The pixels drawn to a texel of a triangle's texture, from its area on the screen and in the texture.
double pixelsPerTexel(const Texture& t, const Vertex* v) {
    const double screen = std::abs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y));
    const double uvArea = std::abs((v[1].u - v[0].u) * (v[2].v - v[0].v) - (v[2].u - v[0].u) * (v[1].v - v[0].v));
    const double texels = uvArea * t.width * t.height;
    return texels > 0 ? std::sqrt(screen / texels) : 1;
}

// A texture that no picture has drawn for this many is dropped from GL, though it lives on (the
// texture cache keeps pictures that may come back): a software GL holds a copy of every texture, mipmaps
// included, in the process's own memory. Uploaded again when it is drawn again.
constexpr long unusedPictures = 150;

struct BatchMask {
    GLuint texture = 0;
    Affine pixelToUv;
    bool operator==(const BatchMask& o) const {
        const Affine& a = pixelToUv;
        const Affine& b = o.pixelToUv;
        return texture == o.texture && a.a == b.a && a.b == b.b && a.c == b.c && a.d == b.d && a.tx == b.tx &&
               a.ty == b.ty;
    }
};

struct BatchKey {
    GLuint texture = 0;
    BlendMode blend = BlendMode::normal;
    std::vector<BatchMask> masks;
    bool operator==(const BatchKey&) const = default;
};

// One draw call of a gathered frame, with the upload serials of its textures, so that two frames
// compare equal only when they would give the same pixels.
struct Batch {
    BatchKey key;
    std::vector<std::uint64_t> serials;
    std::vector<Vertex> vertices;
    bool operator==(const Batch& o) const {
        return key == o.key && serials == o.serials && vertices.size() == o.vertices.size() &&
               (vertices.empty() ||
                std::memcmp(vertices.data(), o.vertices.data(), vertices.size() * sizeof(Vertex)) == 0);
    }
};

}  // namespace

struct Renderer::Impl {
    // By the number of masks; each is linked when first drawn with, which keeps the start short.
    std::array<Program, maxMasks + 1> programs;
    GLuint white = 0;
    GLuint buffer = 0;
    bool npotMipmaps = false;
    std::unordered_map<const Texture*, Uploaded> textures;
    std::unordered_map<GLuint, std::uint64_t> serials;  // of the live uploads, by GL name
    std::uint64_t lastSerial = 0;
    long pictures = 0;  // begun so far
    std::vector<Vertex> vertices;
    BatchKey key;
    int width = 0, height = 0;
    int drawCalls = 0;
    // While gathering, flushed batches are kept instead of drawn.
    bool gathering = false;
    std::vector<Batch> gathered, previous;
    int gatheredWidth = 0, gatheredHeight = 0;

    GLuint nameOf(const TextureRef& texture) {
        if (!texture) return white;
        auto it = textures.find(texture.get());
        if (it != textures.end()) {
            if (!it->second.texture.expired()) {
                it->second.lastUsed = pictures;
                return it->second.name;
            }
            serials.erase(it->second.name);
            glDeleteTextures(1, &it->second.name);
            textures.erase(it);
        }
        const GLuint name = upload(*texture);
        textures[texture.get()] = {texture, name, ++lastSerial, pictures};
        serials[name] = lastSerial;
        texture->glName = name;
        return name;
    }

    GLuint upload(const Texture& t) const {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(GL_TEXTURE_2D, name);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        if (t.format == PixelFormat::coverage) {
            // As luminance and alpha, both the coverage: premultiplied white, in half the memory of RGBA.
            std::vector<std::uint8_t> pairs(t.pixels.size() * 2);
            for (std::size_t i = 0; i < t.pixels.size(); ++i) pairs[2 * i] = pairs[2 * i + 1] = t.pixels[i];
            glTexImage2D(GL_TEXTURE_2D, 0, GL_LUMINANCE_ALPHA, t.width, t.height, 0, GL_LUMINANCE_ALPHA,
                         GL_UNSIGNED_BYTE, pairs.data());
        } else {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE, t.pixels.data());
        }
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        return name;
    }

    // Mipmaps of premultiplied pixels: no shimmer and no dark fringes when drawn small.
    void mipmapWhenSmall(const TextureRef& texture, const Vertex* triangle) {
        if (!texture || !texture->mipmaps || pixelsPerTexel(*texture, triangle) >= mipmapBelow) return;
        if (!npotMipmaps && !(isPowerOfTwo(texture->width) && isPowerOfTwo(texture->height))) return;
        const auto it = textures.find(texture.get());
        if (it == textures.end() || it->second.mipmapped) return;
        it->second.mipmapped = true;
        glBindTexture(GL_TEXTURE_2D, it->second.name);
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
    }

    void collectExpired() {
        ++pictures;
        for (auto it = textures.begin(); it != textures.end();) {
            if (it->second.texture.expired() || pictures - it->second.lastUsed > unusedPictures) {
                if (const auto alive = it->second.texture.lock()) alive->glName = 0;
                serials.erase(it->second.name);
                glDeleteTextures(1, &it->second.name);
                it = textures.erase(it);
            } else {
                ++it;
            }
        }
    }

    std::uint64_t serialOf(GLuint name) const {
        const auto it = serials.find(name);
        return it != serials.end() ? it->second : 0;
    }

    void flush() {
        if (vertices.empty()) return;
        if (gathering) {
            Batch batch{key, {serialOf(key.texture)}, {}};
            for (const BatchMask& mask : key.masks) batch.serials.push_back(serialOf(mask.texture));
            batch.vertices.swap(vertices);
            gathered.push_back(std::move(batch));
            return;
        }
        issue(key, vertices);
        vertices.clear();
    }

    void issue(const BatchKey& key, const std::vector<Vertex>& vertices) {
        Program& p = programs[key.masks.size()];
        if (p.id == 0) p = link(key.masks.size());
        glUseProgram(p.id);
        glUniform4f(p.screen, 2.0f / static_cast<float>(width), -2.0f / static_cast<float>(height), -1.0f, 1.0f);
        for (std::size_t i = 0; i < key.masks.size(); ++i) {
            const Affine& m = key.masks[i].pixelToUv;
            glUniform3f(p.maskU[i], static_cast<float>(m.a), static_cast<float>(m.c), static_cast<float>(m.tx));
            glUniform3f(p.maskV[i], static_cast<float>(m.b), static_cast<float>(m.d), static_cast<float>(m.ty));
            glActiveTexture(static_cast<GLenum>(GL_TEXTURE1 + i));
            glBindTexture(GL_TEXTURE_2D, key.masks[i].texture);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, key.texture);
        switch (key.blend) {
            case BlendMode::normal:
                glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::multiply:
                glBlendFunc(GL_DST_COLOR, GL_ONE_MINUS_SRC_ALPHA);
                break;
            case BlendMode::add:
                glBlendFunc(GL_ONE, GL_ONE);
                break;
        }
        glBindBuffer(GL_ARRAY_BUFFER, buffer);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                     GL_STREAM_DRAW);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, x)));
        glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex), reinterpret_cast<void*>(offsetof(Vertex, u)));
        glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, sizeof(Vertex),
                              reinterpret_cast<void*>(offsetof(Vertex, r)));
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices.size()));
        ++drawCalls;
    }
};

Renderer::Renderer() : impl_(std::make_unique<Impl>()) {
    impl_->programs[0] = link(0);  // fails here, at once, where there is no usable GL
    impl_->npotMipmaps = hasExtension("GL_OES_texture_npot") || hasExtension("GL_ARB_texture_non_power_of_two");
    const std::array<std::uint8_t, 4> white{255, 255, 255, 255};
    glGenTextures(1, &impl_->white);
    glBindTexture(GL_TEXTURE_2D, impl_->white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white.data());
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glGenBuffers(1, &impl_->buffer);
}

Renderer::~Renderer() {
    for (auto& [texture, uploaded] : impl_->textures) glDeleteTextures(1, &uploaded.name);
    glDeleteTextures(1, &impl_->white);
    glDeleteBuffers(1, &impl_->buffer);
    for (const Program& p : impl_->programs)
        if (p.id != 0) glDeleteProgram(p.id);
}

void Renderer::begin(int width, int height, const Color& clear) {
    impl_->collectExpired();
    start(width, height, clear);
}

void Renderer::start(int width, int height, const Color& clear) {
    impl_->width = width;
    impl_->height = height;
    impl_->drawCalls = 0;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DITHER);  // the same pixels in every framebuffer
    glEnable(GL_BLEND);
    glClearColor(static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b),
                 static_cast<float>(clear.a));
    glClear(GL_COLOR_BUFFER_BIT);
    for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
}

void Renderer::drawStage(Stage& stage) {
    const Viewport& v = stage.viewport();
    const double s = v.scale();
    const Affine contentToPixel{s, 0, 0, s, v.originX(), v.originY()};
    drawObject(stage.root(), contentToPixel);
    // Overlays come last, above everything, with the visibility and alpha of their branch.
    for (const auto& [object, overlay] : stage.overlays()) {
        double alpha = 1;
        bool shown = true;
        for (const DisplayObject* o = object; o != nullptr && shown; o = o->parent()) {
            shown = o->visible() && o->alive();
            alpha *= std::clamp(o->alpha(), 0.0, 1.0);
        }
        if (!shown || alpha <= 0) continue;
        RenderContext context(*this, object->localToContentMap().then(contentToPixel), picture());
        overlay->renderOverlay(context, alpha);
    }
    coverBars(v.screenPixels());
}

void Renderer::coverBars(const Bounds& screen) {
    const auto w = static_cast<double>(impl_->width), h = static_cast<double>(impl_->height);
    const Bounds bars[] = {{0, 0, screen.xMin, h},
                           {screen.xMax, 0, w, h},
                           {screen.xMin, 0, screen.xMax, screen.yMin},
                           {screen.xMin, screen.yMax, screen.xMax, h}};
    for (const Bounds& bar : bars) {
        if (bar.xMax <= bar.xMin || bar.yMax <= bar.yMin) continue;
        const auto x0 = static_cast<float>(bar.xMin), y0 = static_cast<float>(bar.yMin);
        const auto x1 = static_cast<float>(bar.xMax), y1 = static_cast<float>(bar.yMax);
        const Vertex tl{x0, y0, 0, 0, 0, 0, 0, 255}, tr{x1, y0, 1, 0, 0, 0, 0, 255};
        const Vertex bl{x0, y1, 0, 1, 0, 0, 0, 255}, br{x1, y1, 1, 1, 0, 0, 0, 255};
        const Vertex quad[] = {tl, tr, bl, tr, br, bl};
        submit(nullptr, BlendMode::normal, {}, quad, 6);
    }
}

bool Renderer::gatherStage(Stage& stage) {
    Impl& m = *impl_;
    m.collectExpired();
    m.vertices.clear();
    m.key = {};
    m.previous.swap(m.gathered);
    m.gathered.clear();
    m.gathering = true;
    const int w = stage.viewport().pixelWidth, h = stage.viewport().pixelHeight;
    m.width = w;
    m.height = h;
    drawStage(stage);
    m.flush();
    m.gathering = false;
    m.key = {};
    const bool same = w == m.gatheredWidth && h == m.gatheredHeight && m.gathered == m.previous;
    m.gatheredWidth = w;
    m.gatheredHeight = h;
    return !same;
}

void Renderer::drawGathered(const Color& clear) {
    Impl& m = *impl_;
    start(m.gatheredWidth, m.gatheredHeight, clear);
    for (const Batch& batch : m.gathered) m.issue(batch.key, batch.vertices);
    m.key = {};
}

void Renderer::forgetGathered() {
    impl_->gatheredWidth = impl_->gatheredHeight = 0;
}

void Renderer::drawObject(const DisplayObject& object, const Affine& parentToPixel) {
    RenderContext context(*this, parentToPixel, picture());
    context.draw(object);
}

void Renderer::end() {
    impl_->flush();
}

void Renderer::submit(const TextureRef& texture, BlendMode blend, const std::vector<RenderContext::ActiveMask>& masks,
                      const Vertex* vertices, std::size_t count) {
    if (count == 0) return;
    BatchKey key{impl_->nameOf(texture), blend, {}};
    if (count >= 3) impl_->mipmapWhenSmall(texture, vertices);
    const std::size_t first = masks.size() > maxMasks ? masks.size() - maxMasks : 0;
    for (std::size_t i = first; i < masks.size(); ++i) {
        key.masks.push_back({impl_->nameOf(masks[i].texture), masks[i].pixelToUv});
    }
    if (!(key == impl_->key)) {
        impl_->flush();
        impl_->key = std::move(key);
    }
    impl_->vertices.insert(impl_->vertices.end(), vertices, vertices + count);
}

void Renderer::copyPicture(unsigned texture, int width, int height) {
    impl_->flush();
    begin(width, height, {0, 0, 0, 1});
    glDisable(GL_BLEND);
    const auto w = static_cast<float>(width), h = static_cast<float>(height);
    // The picture's first row is at the texture's bottom: it was drawn with y growing downward.
    const Vertex tl{0, 0, 0, 1, 255, 255, 255, 255}, tr{w, 0, 1, 1, 255, 255, 255, 255};
    const Vertex bl{0, h, 0, 0, 255, 255, 255, 255}, br{w, h, 1, 0, 255, 255, 255, 255};
    impl_->key = {texture, BlendMode::normal, {}};
    impl_->vertices = {tl, tr, bl, tr, br, bl};
    impl_->flush();
    impl_->key = {};
    glEnable(GL_BLEND);
}

std::vector<std::uint8_t> Renderer::readPixels(int width, int height) {
    impl_->flush();
    const auto row = static_cast<std::size_t>(width) * 4;
    std::vector<std::uint8_t> flipped(row * static_cast<std::size_t>(height));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, flipped.data());
    std::vector<std::uint8_t> out(flipped.size());
    for (int y = 0; y < height; ++y) {
        std::memcpy(&out[static_cast<std::size_t>(y) * row], &flipped[static_cast<std::size_t>(height - 1 - y) * row],
                    row);
    }
    return out;
}

Bounds Renderer::picture() const {
    return {0, 0, static_cast<double>(impl_->width), static_cast<double>(impl_->height)};
}

int Renderer::drawCalls() const {
    return impl_->drawCalls;
}

}  // namespace platform

#include "platform/render/renderer.hpp"

#include <GLES2/gl2.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <optional>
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
    bool opaque = false;  // every texel's alpha is full: drawn without blending where its vertices are opaque too
};

bool isOpaque(const Texture& t) {
    if (t.format != PixelFormat::rgba) return false;
    for (std::size_t i = 3; i < t.pixels.size(); i += 4)
        if (t.pixels[i] != 255) return false;
    return !t.pixels.empty();
}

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
    bool opaque = false;  // covers what lies below: blending would give the same pixels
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

// A box of whole pixels, rows from the top.
struct PixelBox {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    [[nodiscard]] bool empty() const { return x1 <= x0 || y1 <= y0; }
};

// Grows the floating box of pixels over vertices.
void cover(Bounds& box, const Vertex* v, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) {
        box.xMin = std::min(box.xMin, static_cast<double>(v[i].x));
        box.xMax = std::max(box.xMax, static_cast<double>(v[i].x));
        box.yMin = std::min(box.yMin, static_cast<double>(v[i].y));
        box.yMax = std::max(box.yMax, static_cast<double>(v[i].y));
    }
}

// Where two batches of the same place in two frames give other pixels: the triangles that differ, old and new,
// when only vertices moved, else all of both.
void coverChanges(Bounds& box, const Batch& before, const Batch& now) {
    if (before.key == now.key && before.serials == now.serials && before.vertices.size() == now.vertices.size()) {
        for (std::size_t i = 0; i + 3 <= now.vertices.size(); i += 3) {
            if (std::memcmp(&before.vertices[i], &now.vertices[i], 3 * sizeof(Vertex)) == 0) continue;
            cover(box, &before.vertices[i], 3);
            cover(box, &now.vertices[i], 3);
        }
        return;
    }
    cover(box, before.vertices.data(), before.vertices.size());
    cover(box, now.vertices.data(), now.vertices.size());
}

// The pixels where a frame differs from the one before: around every batch between the longest run of equal
// ones at the start and at the end, in both frames, with a pixel to spare. Outside it both frames draw the same
// batches, so the same pixels.
PixelBox changedPixels(const std::vector<Batch>& before, const std::vector<Batch>& now, int width, int height) {
    std::size_t head = 0;
    while (head < before.size() && head < now.size() && before[head] == now[head]) ++head;
    std::size_t tail = 0;
    while (head + tail < before.size() && head + tail < now.size() &&
           before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    Bounds box{1e30, 1e30, -1e30, -1e30};
    const std::size_t oldEnd = before.size() - tail, newEnd = now.size() - tail;
    if (oldEnd - head == newEnd - head) {
        for (std::size_t i = head; i < newEnd; ++i) coverChanges(box, before[i], now[i]);
    } else {
        for (std::size_t i = head; i < oldEnd; ++i) cover(box, before[i].vertices.data(), before[i].vertices.size());
        for (std::size_t i = head; i < newEnd; ++i) cover(box, now[i].vertices.data(), now[i].vertices.size());
    }
    if (box.xMin > box.xMax) return {};
    const auto edge = [](double v, int limit) { return std::clamp(static_cast<int>(v), 0, limit); };
    return {edge(std::floor(box.xMin) - 1, width), edge(std::floor(box.yMin) - 1, height),
            edge(std::ceil(box.xMax) + 1, width), edge(std::ceil(box.yMax) + 1, height)};
}

// Whether two triangles fill an axis-aligned box over all of `area` with one opaque colour: drawn without a
// texture, that is a clear of the area to the colour, pixel for pixel.
std::optional<Color> fillsArea(const Vertex* v, const PixelBox& area) {
    Bounds box{1e30, 1e30, -1e30, -1e30};
    cover(box, v, 6);
    int missing[2] = {0, 0};
    for (int t = 0; t < 2; ++t) {
        int corners = 0;
        for (int i = 0; i < 3; ++i) {
            const Vertex& c = v[3 * t + i];
            if (c.a != 255 || c.r != v[0].r || c.g != v[0].g || c.b != v[0].b) return std::nullopt;
            const bool left = c.x == box.xMin, right = c.x == box.xMax, top = c.y == box.yMin, bottom = c.y == box.yMax;
            if (!(left || right) || !(top || bottom)) return std::nullopt;
            corners |= 1 << ((right ? 1 : 0) + (bottom ? 2 : 0));
        }
        if (__builtin_popcount(corners) != 3) return std::nullopt;
        missing[t] = __builtin_ctz(~corners & 15);
    }
    // Two triangles of the box's corners fill it when the corners they leave out are opposite.
    if ((missing[0] ^ missing[1]) != 3) return std::nullopt;
    if (box.xMin > area.x0 || box.yMin > area.y0 || box.xMax < area.x1 || box.yMax < area.y1) return std::nullopt;
    return Color{v[0].r / 255.0, v[0].g / 255.0, v[0].b / 255.0, 1};
}

// The last fill of the whole area in one opaque colour among the gathered batches (each quad of a batch is looked
// at): its colour, its batch and the vertex after it. Nothing drawn before it shows.
struct AreaFill {
    Color color;
    std::size_t batch = 0, end = 0;
};
std::optional<AreaFill> lastFill(const std::vector<Batch>& batches, GLuint white, const PixelBox& area) {
    for (std::size_t b = batches.size(); b-- > 0;) {
        const BatchKey& k = batches[b].key;
        if (k.texture != white || !k.masks.empty() || k.blend != BlendMode::normal) continue;
        const std::vector<Vertex>& v = batches[b].vertices;
        for (std::size_t end = v.size() / 6 * 6; end >= 6; end -= 6)
            if (const std::optional<Color> fill = fillsArea(&v[end - 6], area)) return AreaFill{*fill, b, end};
    }
    return std::nullopt;
}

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
    bool sameSize = false;  // the last gathered frame had the size of this one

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
        textures[texture.get()] = {texture, name, ++lastSerial, pictures, false, isOpaque(*texture)};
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
        // Sampled otherwise from now on: batches that drew it before give other pixels.
        it->second.serial = ++lastSerial;
        serials[it->second.name] = lastSerial;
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
            Batch batch{key, {}, {}};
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
        if (key.opaque) glDisable(GL_BLEND);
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
        if (key.opaque) glEnable(GL_BLEND);
        ++drawCalls;
    }

    [[nodiscard]] bool opaque(const TextureRef& texture) const {
        if (!texture) return true;
        const auto it = textures.find(texture.get());
        return it != textures.end() && it->second.opaque;
    }

    // The gathered batches into the bound framebuffer, within an area of it: the last fill of the whole area in
    // one colour becomes a clear to it, and what lies under it is left out.
    void drawGathered(const Color& clear, const PixelBox& area) {
        std::size_t first = 0, skip = 0;
        Color background = clear;
        if (const std::optional<AreaFill> fill = lastFill(gathered, white, area)) {
            background = fill->color;
            first = fill->batch;
            skip = fill->end;
            if (gathered[first].vertices.size() == skip) ++first, skip = 0;
        }
        start(gatheredWidth, gatheredHeight, background, area);
        for (std::size_t i = first; i < gathered.size(); ++i) {
            const Batch& batch = gathered[i];
            if (i == first && skip > 0) {
                const std::vector<Vertex> rest(batch.vertices.begin() + static_cast<std::ptrdiff_t>(skip),
                                               batch.vertices.end());
                issue(batch.key, rest);
            } else {
                issue(batch.key, batch.vertices);
            }
        }
        glDisable(GL_SCISSOR_TEST);
        key = {};
    }

    // Starts a picture: the whole of it, or only an area of it (a scissor), cleared to a colour.
    void start(int w, int h, const Color& clear, const PixelBox& area) {
        width = w;
        height = h;
        drawCalls = 0;
        glViewport(0, 0, w, h);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_CULL_FACE);
        glDisable(GL_DITHER);  // the same pixels in every framebuffer
        glEnable(GL_BLEND);
        if (area.x0 > 0 || area.y0 > 0 || area.x1 < w || area.y1 < h) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(area.x0, h - area.y1, area.x1 - area.x0, area.y1 - area.y0);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glClearColor(static_cast<float>(clear.r), static_cast<float>(clear.g), static_cast<float>(clear.b),
                     static_cast<float>(clear.a));
        glClear(GL_COLOR_BUFFER_BIT);
        for (GLuint i = 0; i < 3; ++i) glEnableVertexAttribArray(i);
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
    impl_->start(width, height, clear, {0, 0, width, height});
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
    // Serials once the whole frame is gathered: a texture given mipmaps late in it is sampled so by the batches
    // before too.
    for (Batch& batch : m.gathered) {
        batch.serials = {m.serialOf(batch.key.texture)};
        for (const BatchMask& mask : batch.key.masks) batch.serials.push_back(m.serialOf(mask.texture));
    }
    m.key = {};
    m.sameSize = w == m.gatheredWidth && h == m.gatheredHeight;
    m.gatheredWidth = w;
    m.gatheredHeight = h;
    return !(m.sameSize && m.gathered == m.previous);
}

void Renderer::drawGathered(const Color& clear) {
    impl_->drawGathered(clear, {0, 0, impl_->gatheredWidth, impl_->gatheredHeight});
}

bool Renderer::drawChanges(const Color& clear) {
    Impl& m = *impl_;
    const PixelBox area = m.sameSize ? changedPixels(m.previous, m.gathered, m.gatheredWidth, m.gatheredHeight)
                                     : PixelBox{0, 0, m.gatheredWidth, m.gatheredHeight};
    if (area.empty()) return false;
    m.drawGathered(clear, area);
    return true;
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
    key.opaque = blend == BlendMode::normal && masks.empty() && impl_->opaque(texture) &&
                 std::all_of(vertices, vertices + count, [](const Vertex& v) { return v.a == 255; });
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

#include "platform/display/late_texture.hpp"

#include <thread>

#include "platform/display/texture_cache.hpp"

namespace platform {

LateTexture::LateTexture(TextureCache& cache, std::filesystem::path file) : cache_(cache), file_(std::move(file)) {}

void LateTexture::ahead() {
    if (wanted()) return;
    std::promise<std::optional<Texture>> promise;
    decoding_ = promise.get_future().share();
    // Detached: a picture dropped while it is decoded does not hold up the frame.
    std::thread([promise = std::move(promise), file = file_]() mutable {
        promise.set_value(decodeImagePixels(file));
    }).detach();
}

void LateTexture::drop() {
    decoding_ = {};
    texture_.reset();
    done_ = false;
}

const TextureRef& LateTexture::get() {
    if (done_) return texture_;
    std::optional<Texture> pixels = decoding_.valid() ? decoding_.get() : decodeImagePixels(file_);
    decoding_ = {};
    if (pixels) texture_ = cache_.adopt(std::move(*pixels));
    done_ = true;
    return texture_;
}

}  // namespace platform

#pragma once

#include <atomic>
#include <filesystem>
#include <future>
#include <memory>
#include <optional>

#include "platform/display/texture.hpp"

namespace platform {

class TextureCache;

// A picture of a file whose pixels are decoded only when needed: ahead, on a thread that decodes such pictures in
// turn, or else when first asked for. For pictures of which few show at a time (the gallery's); they are never cached.
class LateTexture {
  public:
    LateTexture(TextureCache& cache, std::filesystem::path file);

    // Pixels larger than this are made this size (keeping their shape) when decoded: a picture drawn small holds
    // the pixels it is drawn at and needs no mipmaps. Set before the first decoding.
    void fitWithin(int width, int height);
    // Queues the decoding on that thread, unless the pixels are there or on their way.
    void ahead();
    // Lets the pixels go (a decoding under way is left to finish on its own, one not yet begun is not done); they
    // are decoded again when next asked for.
    void drop();
    // The texture, waiting for a decoding under way, or decoding here; none when the file is no image.
    [[nodiscard]] const TextureRef& get();
    // Whether the pixels are decoded or on their way.
    [[nodiscard]] bool wanted() const { return decoding_.valid() || done_; }

  private:
    TextureCache& cache_;
    std::filesystem::path file_;
    int fitWidth_ = 0, fitHeight_ = 0;
    // Its pixels are moved out when got: a copy would stay in the state the decoding thread shares until that
    // thread lets its job go.
    std::future<std::optional<Texture>> decoding_;
    std::shared_ptr<std::atomic<bool>> dropped_;  // of the decoding queued last
    TextureRef texture_;
    bool done_ = false;
};

// Premultiplied pixels made smaller to fit within a size, keeping their shape, each the average of the area of
// the source it covers; pixels that fit already are left as they are.
Texture fitPixels(Texture source, int width, int height);

}  // namespace platform

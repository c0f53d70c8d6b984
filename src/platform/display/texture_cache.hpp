#pragma once

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/display/texture.hpp"

namespace platform {

// Decodes PNG and JPEG files into premultiplied textures and keeps them within a byte budget,
// least recently used first out. Relative names are read from the assets folder, and never from
// beside it (a ".." step names nothing); a file that is not a regular one, or larger than a picture
// of its size can be, is no image. Files under a
// "volatile" folder (documents, temporary) are rewritten during a run and are decoded afresh on
// every load. A file that is missing or no image gives none; it is reported once on standard
// error and listed in `missing`.
class TextureCache {
  public:
    // Pictures that no object shows any longer are kept within this, for the scene that comes
    // back to them; the pictures being shown are counted in it too, and stay however many.
    static constexpr std::size_t defaultBudget = std::size_t{32} * 1024 * 1024;
    // Larger images are refused: they would not fit a texture on small devices.
    static constexpr int maxSide = 4096;

    explicit TextureCache(std::filesystem::path assets = {}, std::vector<std::filesystem::path> volatileFolders = {},
                          std::size_t budgetBytes = defaultBudget);
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    void setBudget(std::size_t bytes);

    // The texture of a file, or none.
    [[nodiscard]] TextureRef load(const std::filesystem::path& file);
    // The full path a name is read from.
    [[nodiscard]] std::filesystem::path resolve(const std::filesystem::path& file) const;
    [[nodiscard]] bool exists(const std::filesystem::path& file) const;
    // Whether `load` would make a texture of the file, told by its head alone: nothing is decoded.
    [[nodiscard]] bool canLoad(const std::filesystem::path& file) const;
    // The name with the suffix inserted before the extension when that file exists, else the name.
    [[nodiscard]] std::filesystem::path withSuffix(const std::filesystem::path& file, const std::string& suffix) const;

    // Every file asked for and not found (or not decodable), once each, in order, for the driver.
    [[nodiscard]] const std::vector<std::string>& missing() const;
    // Lists a file that pictures need and that could not be read (a sheet's or particles' description) in
    // `missing`, once, as a picture not found is, and says so on standard error.
    void noteMissing(const std::filesystem::path& file);
    // Bytes of pixels held by live textures, cached or not.
    [[nodiscard]] std::size_t textureBytes() const;
    [[nodiscard]] std::size_t cachedBytes() const;
    // Whether the file's texture is held in the cache (for tests).
    [[nodiscard]] bool cached(const std::filesystem::path& file) const;
    void clear();

    // Makes a texture out of pixels (captures, texts); counted in textureBytes while alive.
    [[nodiscard]] TextureRef adopt(Texture texture);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The width and height an image file's head gives, nothing decoded; none when it is no image or too large.
struct ImageSize {
    int width = 0;
    int height = 0;
};
std::optional<ImageSize> readImageSize(const std::filesystem::path& file, int maxSide = TextureCache::maxSide);

// Decodes an image file without any cache; none when it is no image or too large.
TextureRef decodeImageFile(const std::filesystem::path& file, int maxSide = TextureCache::maxSide);
// The same pixels, not yet made a texture; safe on any thread.
std::optional<Texture> decodeImagePixels(const std::filesystem::path& file, int maxSide = TextureCache::maxSide);

}  // namespace platform

/*
 * Reads image files into premultiplied RGBA textures and keeps recent ones for reuse. load()
 * resolves the name, looks for a cached entry, otherwise decodes, wraps the pixels in a counting
 * TextureRef, stores it and evicts down to the budget. Two totals are kept apart: the bytes of
 * cached entries, which the budget limits, and the bytes of all counted textures still alive,
 * whoever holds them. The cache's own state has no lock, whereas the decoding functions use none
 * of it and can run without a cache.
 */
#include "platform/display/texture_cache.hpp"

#include <stb_image.h>

#include <algorithm>
#include <cstdio>
#include <list>
#include <optional>
#include <set>
#include <unordered_map>

#include "platform/files/file_ops.hpp"
#include "platform/files/files.hpp"

namespace platform {

namespace {

// Rounds to nearest: 200 at alpha 128 is (25600 + 127) / 255 = 100. Opaque pixels would not change
// and are skipped.
void premultiply(std::vector<std::uint8_t>& pixels) {
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned a = pixels[i + 3];
        if (a == 255) continue;
        for (std::size_t k = 0; k < 3; ++k) pixels[i + k] = static_cast<std::uint8_t>((pixels[i + k] * a + 127) / 255);
    }
}

// Compares whole path steps, so /tmp/ab is not inside /tmp/a. The comparison is by name alone:
// symbolic links are not followed.
bool isInside(const std::filesystem::path& file, const std::filesystem::path& folder) {
    const auto f = file.lexically_normal();
    const auto d = folder.lexically_normal();
    auto at = f.begin();
    for (const auto& part : d) {
        // A trailing slash on the folder shows up as an empty last step.
        if (part.empty()) continue;
        if (at == f.end() || *at != part) return false;
        ++at;
    }
    return true;
}

bool fitsSide(int width, int height, int maxSide) {
    return width > 0 && height > 0 && width <= maxSide && height <= maxSide;
}

// The most bytes a PNG or JPEG of so many pixels can take: eight a pixel is more than either
// needs at its worst (16-bit colour, or JPEG at full quality on noise), and a little for the
// headers and whatever other chunks a file carries.
std::size_t maxImageBytes(int width, int height) {
    constexpr std::size_t headers = std::size_t{1} << 20;
    // Widened before multiplying, so the product is not computed in int. A 100 by 100 picture may
    // take 80,000 + 1,048,576 bytes.
    return static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 8 + headers;
}

// Never destroyed: the decode thread of late pictures may still be reading as the process ends.
FileOps& realFiles() {
    static FileOps* const ops = makePosixFileOps().release();
    return *ops;
}

}  // namespace

std::optional<ImageSize> readImageSize(const std::filesystem::path& file, int maxSide) {
    // Opened as every read is, so that a pipe or a device in the picture's place is not waited on.
    const int fd = realFiles().openRead(file);
    if (fd < 0) return std::nullopt;
    // Once fdopen succeeds the stream owns the descriptor and fclose closes both; when it fails
    // the descriptor must be closed by hand.
    FILE* stream = ::fdopen(fd, "rb");
    if (stream == nullptr) {
        realFiles().close(fd);
        return std::nullopt;
    }
    int width = 0, height = 0, channels = 0;
    const bool image = stbi_info_from_file(stream, &width, &height, &channels) != 0;
    std::fclose(stream);
    if (!image || !fitsSide(width, height, maxSide)) return std::nullopt;
    return ImageSize{width, height};
}

std::optional<Texture> decodeImagePixels(const std::filesystem::path& file, int maxSide) {
    // A pipe or a device is never waited on, and no file is read past what a picture can be.
    const std::size_t limit = maxImageBytes(maxSide, maxSide);
    std::error_code error;
    // Turns away a file too large before reading it. A failed size query is no refusal, as the
    // read below has the same limit and reports its own failure.
    if (const auto bytes = std::filesystem::file_size(file, error); !error && bytes > limit) return std::nullopt;
    const FileRead read = readFile(realFiles(), file, limit);
    if (!read) return std::nullopt;
    const auto* bytes = reinterpret_cast<const stbi_uc*>(read.data.data());
    // At the default maxSide the limit is 135,266,304 bytes, which fits an int.
    const int size = static_cast<int>(read.data.size());
    int width = 0, height = 0, channels = 0;
    if (stbi_info_from_memory(bytes, size, &width, &height, &channels) == 0) return std::nullopt;
    // Checked on the head, before memory for the pixels is taken. The byte limit is now that of
    // the picture's real size: a 2 MB file that claims 100 by 100 is refused.
    if (!fitsSide(width, height, maxSide) || read.data.size() > maxImageBytes(width, height)) return std::nullopt;
    // The 4 asks for RGBA whatever the file holds; channels only reports the file's own count.
    stbi_uc* data = stbi_load_from_memory(bytes, size, &width, &height, &channels, 4);
    if (data == nullptr) return std::nullopt;
    Texture texture;
    texture.key = file.string();
    texture.width = width;
    texture.height = height;
    texture.pixels.assign(data, data + static_cast<std::size_t>(width) * height * 4);
    stbi_image_free(data);
    premultiply(texture.pixels);
    return texture;
}

// Made without a cache, so its bytes do not appear in any textureBytes().
TextureRef decodeImageFile(const std::filesystem::path& file, int maxSide) {
    auto texture = decodeImagePixels(file, maxSide);
    return texture ? std::make_shared<const Texture>(std::move(*texture)) : nullptr;
}

// Entries and uses hold the same keys, and cached is the sum of the entries' pixel bytes; code
// that changes one must change the others.
struct TextureCache::Impl {
    std::filesystem::path assets;
    std::vector<std::filesystem::path> volatileFolders;
    std::size_t budget = defaultBudget;

    struct Entry {
        TextureRef texture;
        // The key's place in uses. List iterators stay valid when other nodes come and go, or when
        // this one is moved.
        std::list<std::string>::iterator use;
    };
    std::unordered_map<std::string, Entry> entries;
    std::list<std::string> uses;  // most recent first
    std::size_t cached = 0;
    // Shared with every texture's deleter, which may outlive the cache.
    std::shared_ptr<std::size_t> live = std::make_shared<std::size_t>(0);
    std::vector<std::string> missing;
    std::set<std::string> reported;

    [[nodiscard]] bool isVolatile(const std::filesystem::path& file) const {
        // An empty folder has no steps to compare, so isInside would accept every file; it is
        // passed over first.
        return std::ranges::any_of(volatileFolders, [&](const std::filesystem::path& folder) {
            return !folder.empty() && isInside(file, folder);
        });
    }

    // A texture that counts itself in the live bytes while it exists.
    TextureRef counted(Texture source) {
        // Taken before the pixels are moved away, so that the deleter subtracts exactly what was
        // added.
        const std::size_t bytes = source.pixels.size();
        *live += bytes;
        return {new Texture(std::move(source)), [live = live, bytes](const Texture* t) {
                    *live -= bytes;
                    delete t;
                }};
    }

    // Drops the least recently used entries. A picture larger than the whole budget goes too, even
    // when just loaded: at 4096 by 4096 it has 64 MiB against the default 32. Its pixels live on
    // as long as someone holds a reference.
    void evict() {
        while (cached > budget && !uses.empty()) {
            auto it = entries.find(uses.back());
            // Read before the erase, which may free the texture.
            cached -= it->second.texture->pixels.size();
            entries.erase(it);
            uses.pop_back();
        }
    }

    // The set tells whether a name has been seen; the vector keeps the order in which names were
    // first reported.
    void report(const std::string& key) {
        if (!reported.insert(key).second) return;
        missing.push_back(key);
        std::fprintf(stderr, "assets: cannot load %s\n", key.c_str());
    }
};

TextureCache::TextureCache(std::filesystem::path assets, std::vector<std::filesystem::path> volatileFolders,
                           std::size_t budgetBytes)
    : impl_(std::make_unique<Impl>()) {
    impl_->assets = std::move(assets);
    impl_->volatileFolders = std::move(volatileFolders);
    impl_->budget = budgetBytes;
}

TextureCache::~TextureCache() = default;

void TextureCache::setBudget(std::size_t bytes) {
    impl_->budget = bytes;
    impl_->evict();
}

// Absolute paths, and all names when there is no assets folder, pass unchanged. Any ".." step
// gives an empty path, even in "a/../b.png", which would end up inside.
std::filesystem::path TextureCache::resolve(const std::filesystem::path& file) const {
    if (file.is_absolute() || impl_->assets.empty()) return file;
    // A relative name is an asset's: one that would lead out of the assets folder names nothing.
    const bool leaves =
        file.has_root_path() || std::ranges::any_of(file, [](const auto& step) { return step == ".."; });
    return leaves ? std::filesystem::path() : impl_->assets / file;
}

bool TextureCache::exists(const std::filesystem::path& file) const {
    std::error_code error;
    // The error_code form makes a failed query a plain false instead of an exception.
    return std::filesystem::is_regular_file(resolve(file), error);
}

bool TextureCache::canLoad(const std::filesystem::path& file) const {
    return exists(file) && readImageSize(resolve(file), maxSide).has_value();
}

std::filesystem::path TextureCache::withSuffix(const std::filesystem::path& file, const std::string& suffix) const {
    if (suffix.empty() || !file.has_extension()) return file;
    std::filesystem::path sized = file.parent_path() / (file.stem().string() + suffix + file.extension().string());
    return exists(sized) ? sized : file;
}

TextureRef TextureCache::load(const std::filesystem::path& file) {
    const std::filesystem::path path = resolve(file);
    const std::string key = path.string();
    // Such files skip both the lookup and the storing, so each load reads the disk again.
    const bool fresh = impl_->isVolatile(path);
    if (!fresh) {
        if (auto it = impl_->entries.find(key); it != impl_->entries.end()) {
            // Moves the node to the front without copying, so the iterator in the entry stays
            // valid.
            impl_->uses.splice(impl_->uses.begin(), impl_->uses, it->second.use);
            return it->second.texture;
        }
    }
    std::optional<Texture> decoded = decodeImagePixels(path, maxSide);
    if (!decoded) {
        // Reported under the name asked for, not the resolved path. The failure is not cached: a
        // later load tries the file again, without a second report.
        impl_->report(file.string());
        return nullptr;
    }
    TextureRef texture = impl_->counted(std::move(*decoded));
    if (!fresh) {
        // The key goes in first, because the entry keeps an iterator to it.
        impl_->uses.push_front(key);
        impl_->entries[key] = {texture, impl_->uses.begin()};
        impl_->cached += texture->pixels.size();
        impl_->evict();
    }
    return texture;
}

// Has no entry, so eviction does not touch it; it lasts as long as its references.
TextureRef TextureCache::adopt(Texture texture) {
    return impl_->counted(std::move(texture));
}

const std::vector<std::string>& TextureCache::missing() const {
    return impl_->missing;
}
void TextureCache::noteMissing(const std::filesystem::path& file) {
    impl_->report(file.string());
}
std::size_t TextureCache::textureBytes() const {
    return *impl_->live;
}
std::size_t TextureCache::cachedBytes() const {
    return impl_->cached;
}
bool TextureCache::cached(const std::filesystem::path& file) const {
    // Leaves the order of use as it is, unlike load().
    return impl_->entries.contains(resolve(file).string());
}

// Textures still referenced elsewhere survive and stay in textureBytes(); the list of missing
// files is kept as well.
void TextureCache::clear() {
    impl_->entries.clear();
    impl_->uses.clear();
    impl_->cached = 0;
}

}  // namespace platform

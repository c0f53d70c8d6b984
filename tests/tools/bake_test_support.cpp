/*
 * Gives the bake tests their files and images: scratch folders, fixture paths, byte-exact reading
 * and writing, decoding and simple test pictures. The define below makes the stb header emit its
 * function bodies, which may happen in only one source file of a program.
 */
#include "bake_test_support.hpp"

#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace quillomer::bake::testing {

// The path depends only on the name, so each test needs a name of its own; a second user would
// delete the first one's files.
std::filesystem::path freshFolder(const std::string& name) {
    const auto folder = std::filesystem::temp_directory_path() / ("quillomer-bake-test-" + name);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    return folder;
}

std::string fixture(const std::string& name) {
    const char* root = std::getenv("QUILLOMER_FIXTURES");
    if (!root) throw std::runtime_error("QUILLOMER_FIXTURES is not set; run the tests through ctest");
    return (std::filesystem::path(root) / "bake" / name).string();
}

// A file that can't be opened reads as an empty string. Binary mode keeps bytes unchanged for
// comparisons.
std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void writeText(const std::filesystem::path& file, const std::string& text) {
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // next call reads it.
    std::ofstream(file, std::ios::binary) << text;
}

Image decode(const std::filesystem::path& file) {
    int width = 0, height = 0, channels = 0;
    // The final 4 asks for RGBA whatever the file holds, which the loop's step relies on.
    unsigned char* data = stbi_load(file.string().c_str(), &width, &height, &channels, 4);
    if (!data) return {};
    Image image(width, height);
    for (std::size_t i = 0; i < image.rgba.size(); i += 4) {
        const int a = data[i + 3];
        // Adding 127 rounds to nearest: colour 3 at alpha 128 gives (384 + 127) / 255 = 2, where
        // plain division gives 1.
        for (int c = 0; c < 3; ++c) image.rgba[i + c] = static_cast<std::uint8_t>((data[i + c] * a + 127) / 255);
        image.rgba[i + 3] = static_cast<std::uint8_t>(a);
    }
    stbi_image_free(data);
    return image;
}

// The block must lie inside the image, as nothing clips it. Being opaque, its colours are the same
// premultiplied or not.
Image imageWithBlock(int width, int height, PixelRect block, std::uint8_t red) {
    Image image(width, height);
    for (int y = block.y; y < block.y + block.height; ++y) {
        for (int x = block.x; x < block.x + block.width; ++x) {
            std::uint8_t* p = image.pixel(x, y);
            p[0] = red;
            p[1] = 90;
            p[2] = 40;
            p[3] = 255;
        }
    }
    return image;
}

}  // namespace quillomer::bake::testing

#pragma once

#include <filesystem>
#include <string>

#include "image.hpp"

namespace quillomer::bake::testing {

// A fresh, empty folder for one test's outputs.
std::filesystem::path freshFolder(const std::string& name);

// tests/fixtures/bake/<name>
std::string fixture(const std::string& name);

std::string readText(const std::filesystem::path& file);
void writeText(const std::filesystem::path& file, const std::string& text);

// Decodes a baked PNG or JPEG back into a premultiplied image; an empty image when it cannot.
Image decode(const std::filesystem::path& file);

// An image of the given size with an opaque rectangle of one colour in it.
Image imageWithBlock(int width, int height, PixelRect block, std::uint8_t red = 200);

}  // namespace quillomer::bake::testing

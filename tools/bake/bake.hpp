#pragma once

#include <string>

namespace quillomer::bake {

// "a/b.png" -> "a/b-x05.png": the half-size file of a baked file.
std::string halfSizeName(const std::string& path);

// A path as a depfile writes it: spaces, '#' and backslashes escaped.
std::string depfileEscape(const std::string& path);

// Bakes one SVG to `output` (.png or .jpg) and its half-size file. Nothing is written unless both bake.
void bakePicture(const std::string& source, const std::string& output);

// Bakes a NAME.sheet.json to `output` (NAME.png), its half-size sheet, and the descriptions NAME.json and
// NAME-x05.json. When `depfile` is given, it lists the template and frame files for the build to watch.
void bakeSheet(const std::string& source, const std::string& output, const std::string& depfile);

}  // namespace quillomer::bake

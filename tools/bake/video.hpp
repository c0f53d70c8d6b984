#pragma once

#include <string>

namespace quillomer::bake {

// Bakes a NAME.video.json to `output` (NAME.mp4): its frames, drawn as a sheet's are, over the background, encoded as
// H.264 at the source's frame rate, with its sound (the file `sound`, else the one the source names beside it) as
// AAC. When `depfile` is given, it lists the template and frame files for the build to watch.
void bakeVideo(const std::string& source, const std::string& output, const std::string& sound,
               const std::string& depfile);

}  // namespace quillomer::bake

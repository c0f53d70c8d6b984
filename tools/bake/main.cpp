// quillomer-bake: turns the picture sources under assets/ into the files the game loads.
//
//   quillomer-bake svg SOURCE.svg OUTPUT.png|OUTPUT.jpg
//   quillomer-bake sheet SOURCE.sheet.json OUTPUT.png [--depfile FILE]
//   quillomer-bake video SOURCE.video.json OUTPUT.mp4 [--sound FILE] [--depfile FILE]
//
// The pictures also write the half-size files ("-x05" before the extension). The exit status is non-zero on any
// failure, with one line naming the source file on standard error.

#include <cstdio>
#include <exception>
#include <string>
#include <vector>

#include "bake.hpp"
#include "error.hpp"
#include "video.hpp"

namespace {

int usage() {
    std::fputs(
        "usage: quillomer-bake svg SOURCE.svg OUTPUT.png|OUTPUT.jpg\n"
        "       quillomer-bake sheet SOURCE.sheet.json OUTPUT.png [--depfile FILE]\n"
        "       quillomer-bake video SOURCE.video.json OUTPUT.mp4 [--sound FILE] [--depfile FILE]\n",
        stderr);
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    try {
        if (args.size() == 3 && args[0] == "svg") {
            quillomer::bake::bakePicture(args[1], args[2]);
        } else if ((args.size() == 3 || (args.size() == 5 && args[3] == "--depfile")) && args[0] == "sheet") {
            quillomer::bake::bakeSheet(args[1], args[2], args.size() == 5 ? args[4] : std::string());
        } else if (args.size() >= 3 && args[0] == "video") {
            std::string sound, depfile;
            for (std::size_t i = 3; i < args.size(); i += 2) {
                if (i + 1 >= args.size()) return usage();
                if (args[i] == "--sound") {
                    sound = args[i + 1];
                } else if (args[i] == "--depfile") {
                    depfile = args[i + 1];
                } else {
                    return usage();
                }
            }
            quillomer::bake::bakeVideo(args[1], args[2], sound, depfile);
        } else {
            return usage();
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "error: %s\n", e.what());
        return 1;
    }
    return 0;
}

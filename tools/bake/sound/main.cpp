// quillomer-bake-sound RECIPE OUTPUT [DEPFILE]
// Renders one sound recipe to OUTPUT (.mp3 or .wav by its ending) and, when asked, writes a depfile naming the
// recipe and the score it reads.

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "../error.hpp"
#include "codec.hpp"
#include "recipe.hpp"

int main(int argc, char** argv) {
    using namespace quillomer::sound;
    if (argc < 3 || argc > 4) {
        std::fprintf(stderr, "usage: quillomer-bake-sound RECIPE OUTPUT [DEPFILE]\n");
        return 2;
    }
    const std::string recipe = argv[1], output = argv[2];
    try {
        // The files in between go to the temporary folder, so that a failed bake leaves nothing among the assets.
        const std::string scratch =
            (std::filesystem::temp_directory_path() / ("quillomer-sound-" + std::to_string(getpid()))).string();
        Baked baked = bakeRecipe(recipe, scratch);
        bool wav = output.size() > 4 && output.compare(output.size() - 4, 4, ".wav") == 0;
        writeFile(output, wav ? encodeWav(baked.audio) : encodeMp3(baked.audio, baked.loop));
        if (argc == 4) {
            std::ofstream dep(argv[3], std::ios::trunc);
            dep << output << ":";
            for (const std::string& input : baked.inputs) dep << " " << input;
            dep << "\n";
        }
    } catch (const quillomer::bake::BakeError& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s: %s\n", recipe.c_str(), e.what());
        return 1;
    }
    return 0;
}

/*
 * Turns a written score into audio by running two external programs in turn: the first makes a
 * MIDI file from the score, the second plays that MIDI through the sound font into a WAV file.
 * Both files take their names from the scratch prefix; the WAV is then read back, decoded and
 * checked for two channels, which later steps count on.
 */
#include "music.hpp"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <vector>

#include "../error.hpp"
#include "codec.hpp"

namespace quillomer::sound {

namespace {

using bake::BakeError;

constexpr const char* kSoundFont = "/usr/share/sounds/sf2/FluidR3_GM.sf2";

void run(std::vector<std::string> args) {
    std::vector<char*> argv;
    // The pointers lead into the strings of args, so args must stay unchanged until the spawn has
    // returned.
    argv.reserve(args.size());
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    // No shell is involved, so spaces or quotes in a path need no escaping.
    int err = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (err != 0) throw BakeError("cannot run " + args[0]);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw BakeError(args[0] + " failed");
}

}  // namespace

Audio renderScore(const std::string& scorePath, const std::string& scratch) {
    const std::string midi = scratch + ".mid", wav = scratch + ".wav";
    run({"abc2midi", scorePath, "-o", midi, "-silent"});
    // Reverb and chorus are off: their moving delay lines would make a loop's two ends differ.
    run({"fluidsynth", "-n", "-i",       "-q", "-R",    "0",  "-C",  "0",  "-g",
         "0.5",        "-r", "44100",    "-O", "float", "-T", "wav", "-o", "synth.dynamic-sample-loading=1",
         "-F",         wav,  kSoundFont, midi});
    Audio audio = decodeWav(readFile(wav), scorePath);
    std::remove(midi.c_str());
    std::remove(wav.c_str());
    if (audio.channels != 2) throw BakeError(scorePath + ": the renderer did not give stereo");
    return audio;
}

}  // namespace quillomer::sound

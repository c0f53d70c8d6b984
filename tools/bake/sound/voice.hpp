#pragma once

#include <cstdint>
#include <string>

#include "audio.hpp"

namespace quillomer::sound {

// A take of wordless babble, made by a source-filter synthesiser: a glottal pulse train shaped by moving vowel
// formants, with consonant closures, bursts, nasal murmur and frication noise, under a pitch contour that the
// mood draws.
struct VoiceTake {
    // Who speaks: "big", "middle" and "tiny" are the creatures' three voices; "hen" and "trunk" lend the engine
    // to the toys' animals.
    std::string creature = "middle";
    // How it feels: happy, funny, question, curious, chatter, sulk, laugh, cry, angry, grumble, scared, scream,
    // like, dislike, unsure, surprised, sneeze, spit, chew, inhale, exhale, sniff.
    std::string mood = "chatter";
    // What it says, in syllables of our own spelling ("ba-wee-do", "ha ha ha"): onset consonants, a vowel or two
    // (a e i o u), an optional final consonant; "," is a short breath.
    std::string say = "ba";
    double length = 0.5;  // seconds, the mouth animation the take goes with
    double pitch = 0.0;   // semitones above or below the creature's own register
    std::uint64_t seed = 1;
};

Audio renderVoice(const VoiceTake& take);

}  // namespace quillomer::sound

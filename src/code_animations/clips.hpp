/*
 * Declares the clip makers, all with the signature that `ClipMaker` expects: no arguments and an
 * `AnimClip` returned by value. A new clip needs its declaration here, its definition and a row in
 * the table; without the row it still compiles, but no name leads to it. The order of the
 * declarations has no effect on lookup.
 */
#pragma once

#include "creature/clip_format.hpp"

// One maker per clip, each in its own file; the table finds them by name.
namespace code_animations {

creature::AnimClip r_idle1();
creature::AnimClip r_idle2();
creature::AnimClip r_idle3();
creature::AnimClip r_idle4();
creature::AnimClip r_idle5();
creature::AnimClip r_idleSmile();
creature::AnimClip r_smileLaugh();
creature::AnimClip r_walkFromFarLeftRun();
creature::AnimClip r_walkFromFarRightDancing();
creature::AnimClip r_walkFromFarRightPopUp();
creature::AnimClip r_walkFromFarLeftPopUp();
creature::AnimClip r_moveRightHard();
// The first two leg reactions share their ears and eyes through `legSwitchEarsAndEyes`, so a
// change there moves both.
creature::AnimClip r_switchLeg1();
creature::AnimClip r_switchLeg2();
creature::AnimClip r_switchLeg3();
// Both torso reactions take their ears and irises from `torsoSwitchEarsAndIrises`.
creature::AnimClip r_switchTorso1();
creature::AnimClip r_switchTorso2();
creature::AnimClip r_pullUp();
creature::AnimClip r_elephantRun();
creature::AnimClip r_moveHeadLeft();
creature::AnimClip r_moveHeadRight();
creature::AnimClip r_moveLeftSoft();
creature::AnimClip r_skate_idle();
creature::AnimClip r_skate_jump();
creature::AnimClip r_skate_jumpOff();
creature::AnimClip r_skate_jumpOn();
creature::AnimClip r_skate_roll();
creature::AnimClip r_skate_trick1();
creature::AnimClip r_skate_trick2();
creature::AnimClip r_danceBallet();
creature::AnimClip r_danceDisco();
creature::AnimClip r_danceFlamenco();
creature::AnimClip r_danceHindi();
creature::AnimClip r_idleSad();
creature::AnimClip r_sadCry();
creature::AnimClip r_scared();
creature::AnimClip r_scaredLoop();
creature::AnimClip r_sillyTongue();
creature::AnimClip r_sneeze();
creature::AnimClip r_pushAwayBugs();
creature::AnimClip r_snore();
creature::AnimClip r_wakeUp();
// The fit of anger is shared with the scream, which plays it after a wind-up.
creature::AnimClip r_angry();
creature::AnimClip r_angryScream();
creature::AnimClip r_sleep();
// The first four arm reactions share one ear movement, `armSwitchEars`; the fifth stands outside
// that group.
creature::AnimClip r_switchArm1();
creature::AnimClip r_switchArm2();
creature::AnimClip r_switchArm3();
creature::AnimClip r_switchArm4();
creature::AnimClip r_switchArm5();
creature::AnimClip r_pushDown();
creature::AnimClip r_moveRightSoft();
creature::AnimClip r_moveLeftHard();
creature::AnimClip r_jumpBackLeft();
creature::AnimClip r_jumpBackRight();
creature::AnimClip r_walkToCenterFromRight();
creature::AnimClip r_walkToCenterFromLeft();
creature::AnimClip r_chew();
creature::AnimClip r_smell_left();
creature::AnimClip r_smell_right();

}  // namespace code_animations

#pragma once

namespace platform {

// When a touch counts as a tap. A child's finger wanders a little and lingers, so the slop is
// generous; anything longer than a beat is a hold, anything farther a drag.
inline constexpr double tapSlop = 30;        // content units from where the finger went down
inline constexpr double tapMaxMs = 500;      // from down to up
inline constexpr double doubleTapMs = 400;   // from one tap to the next, for numTaps
inline constexpr double doubleTapSlop = 60;  // content units between two taps of a series

}  // namespace platform

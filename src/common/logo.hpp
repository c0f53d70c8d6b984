#pragma once

namespace platform {
class Group;
class Stage;
}  // namespace platform

namespace common {

// The wordmark: the middle piece centred on the group's origin, the two side pieces against its
// edges and drawn above it. The group stands at x 768, y 0 in `parent`; the caller sets its y.
platform::Group* createLogo(platform::Stage& stage, platform::Group* parent);

}  // namespace common

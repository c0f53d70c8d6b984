#pragma once

#include "platform/files/json.hpp"

namespace moreApps {

// The catalogue that ships with the app, in the same form as the maker's server file. Its titles,
// descriptions and captions are text ids of the group "moreApps"; its pictures lie under "moreApps/".
platform::Json appsData();

}  // namespace moreApps

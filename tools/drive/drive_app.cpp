#include "drive/app.hpp"

namespace drive {

// The demo stands in until the game offers its own App.
std::unique_ptr<App> makeDriveApp() {
    return makeDemoApp();
}

}  // namespace drive

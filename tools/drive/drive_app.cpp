/*
 * Makes the game the app that the driver program runs.
 */
#include "drive/app.hpp"
#include "drive/game_app.hpp"

namespace drive {

std::unique_ptr<App> makeDriveApp() {
    return makeGameApp();
}

}  // namespace drive

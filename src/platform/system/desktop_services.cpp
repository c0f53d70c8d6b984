/*
 * Fills one Services value with the desktop implementations and returns it to the caller, which
 * then owns the clock and the dialogs; the folders and the device facts are both derived from the
 * same environment lookup, so they can't disagree about its source.
 */
#include "platform/system/desktop_services.hpp"

#include "platform/audio/output.hpp"
#include "platform/files/file_ops.hpp"
#include "platform/system/environment.hpp"
#include "platform/system/native_ui.hpp"
#include "platform/system/wall_clock.hpp"

namespace platform {

Services desktopServices(std::filesystem::path assets) {
    const EnvLookup env = processEnvironment();
    const UserFolders folders = userFolders(env);
    Services services;
    services.assets = std::move(assets);
    services.documents = folders.documents;
    services.temporary = folders.temporary;
    services.photos = folders.photos;
    services.device = deviceFromEnvironment(env);
    services.wallClock = std::make_unique<SystemWallClock>();
    services.audioOutput = openDeviceAudioOutput();
    services.fileOps = makePosixFileOps();
    services.nativeUi = std::make_unique<DesktopNativeUi>();
    return services;
}

}  // namespace platform

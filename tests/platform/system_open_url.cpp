/*
 * Runs openUrl against a shell script that shadows xdg-open on the PATH, then compares what the
 * script recorded with the address passed in.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <thread>

#include "platform/system/native_ui.hpp"

namespace platform {
namespace {

// A stand-in opener on the PATH writes down the one argument it was given. Shell syntax in the
// address must reach it untouched, and run nothing.
TEST(OpenUrl, TheAddressReachesTheOpenerAsOneArgumentWithoutAShell) {
    const auto bin = std::filesystem::temp_directory_path() / ("open-url-test-" + std::to_string(::getpid()));
    std::filesystem::create_directories(bin);
    const auto said = bin / "said.txt";
    {
        std::ofstream script(bin / "xdg-open");
        // The script writes to a .part name and renames it when done, so the wait below finds
        // said.txt only once it is complete. The count before the bar shows whether the address
        // stayed in one piece: a split one would give 2 or more.
        script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << said.string() << ".part'\nmv '" << said.string()
               << ".part' '" << said.string() << "'\n";
    }
    std::filesystem::permissions(bin / "xdg-open", std::filesystem::perms::owner_all);
    const std::string oldPath = std::getenv("PATH") != nullptr ? std::getenv("PATH") : "";
    ::setenv("PATH", (bin.string() + ":" + oldPath).c_str(), 1);

    DesktopNativeUi ui;
    const std::string address = "https://example.org/?q=$(touch%20" + (bin / "ran").string() + ")&x=`id`;'\"";
    EXPECT_TRUE(ui.openUrl(address));
    EXPECT_FALSE(ui.openUrl("file:///etc/passwd"));
    // The opener's file may appear after openUrl has returned, so up to 200 waits of 10 ms give it
    // about two seconds.
    for (int i = 0; i < 200 && !std::filesystem::exists(said); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ::setenv("PATH", oldPath.c_str(), 1);

    std::ifstream in(said);
    const std::string got{std::istreambuf_iterator<char>(in), {}};
    EXPECT_EQ(got, "1|" + address);
    EXPECT_FALSE(std::filesystem::exists(bin / "ran"));
    std::filesystem::remove_all(bin);
}

}  // namespace
}  // namespace platform

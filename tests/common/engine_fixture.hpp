/*
 * Builds a fresh engine for every test, on folders under a temporary path that no other test
 * shares, and tears both down afterwards. The fixture never steps the engine by itself: a test
 * moves it on with frames(), so what has happened by a given point follows from the steps taken.
 * Log output is collected in a string that a test can read.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <sstream>

#include "common/log.hpp"
#include "platform/display/rect.hpp"
#include "platform/display/stage.hpp"
#include "platform/engine.hpp"

namespace testing_support {

// A whole engine on its own folders, with no window and no sound device.
class EngineTest : public ::testing::Test {
  protected:
    EngineTest() {
        // The process id separates test programs running at once, the counter separates tests
        // within one.
        root = std::filesystem::temp_directory_path() /
               ("quillomer-common-" + std::to_string(::getpid()) + "-" + std::to_string(counter()++));
        for (const char* sub : {"assets", "documents", "temporary", "photos"})
            std::filesystem::create_directories(root / sub);
        platform::Services services;
        services.assets = root / "assets";
        services.documents = root / "documents";
        services.temporary = root / "temporary";
        services.photos = root / "photos";
        engine = std::make_unique<platform::Engine>(std::move(services));
    }
    ~EngineTest() override {
        // The engine was given paths below root, so it goes before they are deleted.
        engine.reset();
        std::filesystem::remove_all(root);
    }

    void frames(int n) {
        for (int i = 0; i < n; ++i) engine->step();
    }
    platform::Rect* rect(double x = 0, double y = 0) {
        auto* r = engine->stage().create<platform::Rect>(nullptr, 100, 100);
        r->setPosition(x, y);
        return r;
    }

    std::filesystem::path root;
    std::unique_ptr<platform::Engine> engine;
    // Must stay declared before log, which is constructed with it.
    std::ostringstream logText;
    common::Log log{true, logText};

  private:
    static int& counter() {
        static int n = 0;
        return n;
    }
};

}  // namespace testing_support

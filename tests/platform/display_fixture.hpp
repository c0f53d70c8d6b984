#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <memory>

#include "platform/display/font_library.hpp"
#include "platform/display/group.hpp"
#include "platform/display/stage.hpp"
#include "platform/display/texture_cache.hpp"
#include "platform/render/offscreen.hpp"

namespace platform::testing {

// A stage with its own textures and fonts (from the system's fonts), and a way to draw it.
struct DisplayFixture : ::testing::Test {
    std::filesystem::path assets = makeFolder();
    TextureCache textures{assets, {assets / "documents"}};
    FontLibrary fonts;
    Stage stage{textures, fonts};

    ~DisplayFixture() override {
        std::error_code error;
        std::filesystem::remove_all(assets, error);
    }

    static std::filesystem::path makeFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        auto folder = std::filesystem::temp_directory_path() / ("display-test-" + std::to_string(::getpid()) + "-" +
                                                                test->test_suite_name() + "-" + test->name());
        std::filesystem::create_directories(folder / "documents");
        return folder;
    }

    // A solid texture, premultiplied.
    static Texture solid(int width, int height, std::uint8_t r, std::uint8_t g, std::uint8_t b, std::uint8_t a = 255) {
        Texture t;
        t.width = width;
        t.height = height;
        for (int i = 0; i < width * height; ++i) t.pixels.insert(t.pixels.end(), {r, g, b, a});
        return t;
    }

    // Writes a PNG into the assets folder and gives its name.
    std::string writeImage(const std::string& name, const Texture& texture) {
        std::filesystem::create_directories((assets / name).parent_path());
        EXPECT_TRUE(writePng(texture, assets / name));
        return name;
    }

    // The stage drawn at a pixel size (by default one pixel to two content units).
    Texture draw(int width = 768, int height = 1024) { return renderStage(stage, width, height); }
};

struct Rgba {
    int r, g, b, a;
    friend bool operator==(const Rgba&, const Rgba&) = default;
};

inline Rgba pixelAt(const Texture& t, int x, int y) {
    const auto i = (static_cast<std::size_t>(y) * t.width + x) * 4;
    return {t.pixels[i], t.pixels[i + 1], t.pixels[i + 2], t.pixels[i + 3]};
}

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")";
}

// Every channel within a few steps of rounding.
inline ::testing::AssertionResult nearColor(const Texture& t, int x, int y, Rgba expected, int tolerance = 3) {
    const Rgba c = pixelAt(t, x, y);
    if (std::abs(c.r - expected.r) <= tolerance && std::abs(c.g - expected.g) <= tolerance &&
        std::abs(c.b - expected.b) <= tolerance && std::abs(c.a - expected.a) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "pixel (" << x << ", " << y << ") is " << c << ", expected " << expected;
}

}  // namespace platform::testing

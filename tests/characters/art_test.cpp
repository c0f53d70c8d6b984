// The baked pictures against the catalogues: every picture in both sizes at the drawn size, every
// point the body hangs on standing on the drawing, every mouth sheet with its names, frames and
// canvas.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <tuple>

#include "characters/art_inventory.hpp"
#include "characters/face.hpp"
#include "characters/mouth/mouth_catalogue.hpp"
#include "characters/mouth/mouth_sequences.hpp"
#include "characters/mouth/mouth_sheets.hpp"
#include "common/log.hpp"
#include "platform/display/texture_cache.hpp"

namespace {

namespace fs = std::filesystem;

fs::path assetsRoot() {
    const char* root = std::getenv("QUILLOMER_ASSETS");
    return root != nullptr ? fs::path(root) : fs::path();
}

std::string halfSizeName(const std::string& file) {
    const std::size_t dot = file.rfind('.');
    return file.substr(0, dot) + "-x05" + file.substr(dot);
}

int halfUp(int n) {
    return (n + 1) / 2;
}

class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = assetsRoot();
        if (root.empty() || !fs::exists(root / "characters"))
            GTEST_SKIP() << "no baked pictures under QUILLOMER_ASSETS";
    }
    fs::path root;
};

// Whether any pixel within `radius` of a point is mostly opaque.
bool opaqueNear(const platform::Texture& t, double x, double y, int radius) {
    for (int dy = -radius; dy <= radius; ++dy) {
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = static_cast<int>(std::floor(x)) + dx, py = static_cast<int>(std::floor(y)) + dy;
            if (px < 0 || py < 0 || px >= t.width || py >= t.height) continue;
            if (t.pixels[static_cast<std::size_t>((py * t.width + px) * 4 + 3)] >= 128) return true;
        }
    }
    return false;
}

// A point on the very edge of its picture is where the part meets its neighbour; it may stand on
// the outline's antialiasing, so a few pixels around it count.
constexpr int kPointTolerance = 4;
// Half the widest white of the front eye types of a category, at scale 1: an eye whose middle lies
// this close to the drawing overlaps the face.
double eyeRadius(std::string_view category) {
    if (category == "simpleL") return 67;
    if (category == "simpleS") return 38;
    return 23;  // the tiny eye's white with its lids
}

TEST_F(ArtTest, EveryPictureIsBakedInBothSizesAtItsDrawnSize) {
    for (const characters::ArtPicture& picture : characters::artInventory()) {
        SCOPED_TRACE(picture.photo);
        const platform::TextureRef full = platform::decodeImageFile(root / picture.photo);
        const platform::TextureRef half = platform::decodeImageFile(root / halfSizeName(picture.photo));
        ASSERT_TRUE(full && half) << "missing in one size";
        EXPECT_EQ(half->width, halfUp(full->width));
        EXPECT_EQ(half->height, halfUp(full->height));
        // The eye layers are shared pictures that every eye type draws at a size of its own.
        if (picture.part != "eyes" && picture.drawnSizes.size() == 1) {
            EXPECT_EQ(full->width, static_cast<int>(std::lround(picture.w)));
            EXPECT_EQ(full->height, static_cast<int>(std::lround(picture.h)));
            continue;
        }
        // A shared layer keeps the proportions of every use and is drawn no larger than it is.
        for (const auto& [w, h] : picture.drawnSizes) {
            EXPECT_NEAR(w / h, static_cast<double>(full->width) / full->height, 0.03) << w << " x " << h;
            EXPECT_GE(full->width + 1, w) << w << " x " << h;
        }
    }
}

TEST_F(ArtTest, EveryPointTheBodyHangsOnStandsOnTheDrawing) {
    for (const characters::ArtPicture& picture : characters::artInventory()) {
        const platform::TextureRef full = platform::decodeImageFile(root / picture.photo);
        if (!full) continue;  // reported above
        for (const characters::ArtPoint& point : picture.points) {
            const bool inside = point.x > 0 && point.y > 0 && point.x < full->width && point.y < full->height;
            if (!inside) continue;
            EXPECT_TRUE(opaqueNear(*full, point.x, point.y, kPointTolerance))
                << picture.photo << ": " << point.what << " at (" << point.x << ", " << point.y << ") is on nothing";
        }
    }
}

// The mean lightness of a picture's opaque pixels, 0 to 1.
double opaqueLightness(const platform::Texture& t) {
    double sum = 0, weight = 0;
    for (std::size_t i = 0; i + 3 < t.pixels.size(); i += 4) {
        const double a = t.pixels[i + 3] / 255.0;
        if (a < 0.5) continue;
        // Premultiplied: divide the alpha out.
        const double r = t.pixels[i] / 255.0 / a, g = t.pixels[i + 1] / 255.0 / a, b = t.pixels[i + 2] / 255.0 / a;
        sum += 0.3 * r + 0.59 * g + 0.11 * b;
        weight += 1;
    }
    return weight > 0 ? sum / weight : 0;
}

// A tint multiplies: a tinted picture is drawn in whites and light greys, with darker lines.
constexpr double kLeastTintedLightness = 0.75;

TEST_F(ArtTest, TintedPicturesAreDrawnLight) {
    for (const characters::ArtPicture& picture : characters::artInventory()) {
        // Eye layers are shared between whites, backs and irises, and pupils are dark by design.
        if (!picture.tinted || picture.part == "eyes") continue;
        const platform::TextureRef full = platform::decodeImageFile(root / picture.photo);
        if (!full) continue;
        EXPECT_GE(opaqueLightness(*full), kLeastTintedLightness) << picture.photo << " is tinted but drawn dark";
    }
}

TEST_F(ArtTest, FrontEyesSitOnTheFaceApartFromEachOtherAndTheMouth) {
    std::ostringstream quiet;
    const common::Log log(false, quiet);
    const characters::FaceCatalogue faces(log);
    for (const std::string& type : characters::faceTypes()) {
        const characters::FaceElement face = *faces.getElement(type);
        if (type == "T0" || face.circleEyesAtBack) continue;  // stacked, or peeking over the rim from behind
        const platform::TextureRef picture = platform::decodeImageFile(root / face.photo);
        ASSERT_TRUE(picture) << face.photo;
        const double ox = face.w / 2, oy = face.anchorY * face.h;
        for (const char* category : {"simpleL", "simpleS", "tiny"}) {
            const characters::EyePosTable table = face.getEyePos(category, log);
            for (int n = 1; n <= 6; ++n) {
                const auto& list = table.at(n);
                ASSERT_EQ(static_cast<int>(list.entries.size()), n) << type << " " << category << " " << n;
                for (std::size_t i = 0; i < list.entries.size(); ++i) {
                    const characters::PosEntry& e = list.entries[i];
                    const double x = ox + e.x.value_or(0), y = oy + e.y;
                    // On the face, or on its rim: the eye's middle within an eye's radius of the drawing.
                    const double radius = eyeRadius(category) * e.sc.value_or(list.sc.value_or(1));
                    EXPECT_TRUE(opaqueNear(*picture, x, y, static_cast<int>(radius) + kPointTolerance))
                        << type << " " << category << " " << n << " eyes: eye " << i + 1 << " is off the face";
                    const double mouthDistance =
                        std::hypot(e.x.value_or(0) - face.mouthPos.x.value_or(0), e.y - face.mouthPos.y);
                    EXPECT_GT(mouthDistance, 20) << type << " " << category << " " << n << ": eye on the mouth";
                    for (std::size_t j = 0; j < i; ++j) {
                        const characters::PosEntry& o = list.entries[j];
                        EXPECT_GT(std::hypot(e.x.value_or(0) - o.x.value_or(0), e.y - o.y), 10)
                            << type << " " << category << " " << n << ": eyes " << j + 1 << " and " << i + 1;
                    }
                }
            }
        }
    }
}

// Even the snore, which breathes in and out through a few pictures, shows this many.
constexpr std::size_t kLeastPicturesAnExpressionShows = 4;

// Eyes behind the face stand on its rim: a stalk's foot or a frog eye's lower half reaches the face.
constexpr int kBehindEyeReach = 30;

TEST_F(ArtTest, EyesBehindTheFaceStandOnItsRim) {
    std::ostringstream quiet;
    const common::Log log(false, quiet);
    const characters::FaceCatalogue faces(log);
    for (const std::string& type : characters::faceTypes()) {
        if (type == "T0") continue;  // its eyes stack on one point
        const characters::FaceElement face = *faces.getElement(type);
        const platform::TextureRef picture = platform::decodeImageFile(root / face.photo);
        ASSERT_TRUE(picture) << face.photo;
        const double ox = face.w / 2, oy = face.anchorY * face.h;
        std::vector<std::string> categories{"plokami", "frog"};
        if (face.circleEyesAtBack) categories.insert(categories.end(), {"simpleL", "simpleS", "tiny"});
        for (const std::string& category : categories) {
            const characters::EyePosTable table = face.getEyePos(category, log);
            for (int n = 1; n <= 6; ++n) {
                for (std::size_t i = 0; i < table.at(n).entries.size(); ++i) {
                    const characters::PosEntry& e = table.at(n).entries[i];
                    // A round eye peeking over the rim overlaps it by less than its radius.
                    const bool stalkOrFrog = category == "plokami" || category == "frog";
                    const double scale = e.sc.value_or(table.at(n).sc.value_or(1));
                    const int reach =
                        stalkOrFrog ? kBehindEyeReach : static_cast<int>(eyeRadius(category) * scale) + kPointTolerance;
                    EXPECT_TRUE(opaqueNear(*picture, ox + e.x.value_or(0), oy + e.y, reach))
                        << type << " " << category << " " << n << " eyes: eye " << i + 1 << " floats off the face";
                }
            }
        }
    }
}

// The canvas of each expression; "silly_tongue" has one per type.
std::pair<int, int> canvasOf(const std::string& type, std::string_view expr) {
    if (expr == "snore") return {580, 500};
    if (expr != "silly_tongue") return {500, 500};
    static const std::map<std::string, std::pair<int, int>> silly{
        {"T1", {325, 185}}, {"T2", {335, 195}}, {"T3", {355, 250}}, {"T4", {455, 285}}, {"T5", {235, 205}},
        {"T6", {335, 225}}, {"T7", {370, 300}}, {"T8", {300, 205}}, {"T9", {465, 335}}, {"T10", {280, 200}}};
    return silly.at(type);
}

TEST_F(ArtTest, EveryMouthSheetLoadsByItsNameWithItsFramesNamesAndCanvas) {
    platform::TextureCache assets(root);
    int sheets = 0;
    for (const std::string& type : characters::mouthTypes()) {
        for (std::string_view expr : characters::mouthExprs) {
            const auto [cw, ch] = canvasOf(type, expr);
            for (const char* suffix : {"", "-x05"}) {
                const std::string module = characters::mouthSheetModule(type, expr, suffix);
                SCOPED_TRACE(module);
                const auto data = characters::loadMouthSheet(assets, module);
                ASSERT_TRUE(data);
                ++sheets;
                const platform::SheetDescription& sheet = data->getSheet();
                const int frames = characters::mouthFrameCount(expr);
                ASSERT_EQ(static_cast<int>(sheet.frames.size()), frames);
                EXPECT_EQ(static_cast<int>(sheet.frameIndex.size()), frames) << "one name a frame, nothing more";
                const bool half = *suffix != '\0';
                // Halving may carry a frame of the first mouths one pixel past its canvas; the later
                // mouths are drawn to stay inside it in both sizes.
                const bool trimmedInBothSizes = type == "T6" || type == "T7" || type == "T8" || type == "T9";
                for (int k = 1; k <= frames; ++k) {
                    EXPECT_EQ(data->getFrameIndex(characters::mouthFrameName(type, expr, k)), k);
                    const platform::SheetFrame& f = sheet.frames[static_cast<std::size_t>(k - 1)];
                    EXPECT_EQ(f.sourceWidth, half ? halfUp(cw) : cw) << "frame " << k;
                    EXPECT_EQ(f.sourceHeight, half ? halfUp(ch) : ch) << "frame " << k;
                    if (!half || trimmedInBothSizes) {
                        EXPECT_LE(f.sourceX + f.width, f.sourceWidth) << "frame " << k << " leaves its canvas";
                        EXPECT_LE(f.sourceY + f.height, f.sourceHeight) << "frame " << k << " leaves its canvas";
                    }
                }
                // An expression moves: its pictures are not one still frame repeated.
                std::set<std::tuple<double, double, double, double>> pictures;
                for (const platform::SheetFrame& f : sheet.frames) pictures.insert({f.x, f.y, f.width, f.height});
                EXPECT_GE(pictures.size(), kLeastPicturesAnExpressionShows);
                EXPECT_FALSE(data->getFrameIndex(characters::mouthFrameName(type == "T1" ? "T2" : "T1", expr, 1)));
                EXPECT_FALSE(data->getFrameIndex(characters::mouthFrameName(type, expr, frames + 1)));
                const std::string image = characters::mouthSheetImage(type, expr);
                const platform::TextureRef texture =
                    platform::decodeImageFile(root / (half ? halfSizeName(image) : image));
                ASSERT_TRUE(texture);
                EXPECT_EQ(texture->width, sheet.contentWidth);
                EXPECT_EQ(texture->height, sheet.contentHeight);
            }
        }
    }
    EXPECT_EQ(sheets, 120);
}

// What one mouth frame shows, measured on its full-size picture.
struct MouthLook {
    int light = 0;     // opaque pixels pale enough to show on a black face
    int dark = 0;      // opaque pixels dark enough to show on a white face
    double droop = 0;  // how far the top of the dark inside hangs at its ends below its middle: above 0 a frown
};

MouthLook lookOf(const platform::Texture& t, const platform::SheetFrame& f) {
    MouthLook look;
    const auto w = static_cast<int>(f.width), h = static_cast<int>(f.height);
    std::vector<int> top(static_cast<std::size_t>(w), -1);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            const auto at =
                static_cast<std::size_t>(((static_cast<int>(f.y) + y) * t.width + static_cast<int>(f.x) + x) * 4);
            const std::uint8_t* p = &t.pixels[at];
            if (p[3] < 128) continue;
            // The decoded colours are premultiplied: divided by their alpha they are the colour drawn.
            const double lum = (0.2126 * p[0] + 0.7152 * p[1] + 0.0722 * p[2]) / p[3];
            if (lum >= 0.55) ++look.light;
            if (lum <= 0.45) ++look.dark;
            if (lum <= 0.3 && top[static_cast<std::size_t>(x)] < 0) top[static_cast<std::size_t>(x)] = y;
        }
    }
    std::vector<int> columns;
    for (int x = 0; x < w; ++x)
        if (top[static_cast<std::size_t>(x)] >= 0) columns.push_back(top[static_cast<std::size_t>(x)]);
    if (columns.size() < 3) return look;
    const std::size_t third = columns.size() / 3;
    auto mean = [&](std::size_t from, std::size_t to) {
        double sum = 0;
        for (std::size_t i = from; i < to; ++i) sum += columns[i];
        return sum / static_cast<double>(to - from);
    };
    look.droop =
        (mean(0, third) + mean(columns.size() - third, columns.size())) / 2 - mean(third, columns.size() - third);
    return look;
}

// At thumbnail size a mouth is a few pixels tall: at rest it still shows both pale and dark paint, so that it reads on
// a black face and on a white one, and a sad mouth turns its ends down, from the first frown to the wail.
constexpr int kLeastPaleAtRest = 2000, kLeastDarkAtRest = 1200;
constexpr double kLeastFrownDroop = 5, kLeastWailDroop = 15;

TEST_F(ArtTest, MouthsReadOnBlackAndWhiteFacesAtRestAndFrownWhenSad) {
    platform::TextureCache assets(root);
    for (const std::string& type : characters::mouthTypes()) {
        for (std::string_view expr : characters::mouthExprs) {
            SCOPED_TRACE(type + " " + std::string(expr));
            const auto data = characters::loadMouthSheet(assets, characters::mouthSheetModule(type, expr));
            ASSERT_TRUE(data);
            const platform::TextureRef texture =
                platform::decodeImageFile(root / characters::mouthSheetImage(type, expr));
            ASSERT_TRUE(texture);
            const auto& frames = data->getSheet().frames;
            const MouthLook rest = lookOf(*texture, frames.front());
            EXPECT_GE(rest.light, kLeastPaleAtRest) << "lost on a black face";
            EXPECT_GE(rest.dark, kLeastDarkAtRest) << "lost on a white face";
            // The beaver's two big teeth cover the middle of its lip, where this measure looks.
            if (expr != "sad_cry" || type == "T1") continue;
            for (int k : {1, 2, 3, 4, 14, 15}) {
                const MouthLook sad = lookOf(*texture, frames[static_cast<std::size_t>(k - 1)]);
                EXPECT_GE(sad.droop, k <= 4 ? kLeastFrownDroop : kLeastWailDroop) << "frame " << k;
            }
        }
    }
}

}  // namespace

/*
 * Follows a sheet from its JSON source to the baked files. The early tests cover the parts a
 * source is built from, frame names and eases; then loadSheetSource is checked for the SVG text it
 * makes for each frame. The later ones run bakeSheet and read back its images, JSON descriptions
 * and dependency file, which have to agree with each other at both sizes. Broken sources must fail
 * while loading, with a message that names a file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "bake.hpp"
#include "bake_test_support.hpp"
#include "error.hpp"
#include "packer.hpp"
#include "sheet_source.hpp"

namespace quillomer::bake {
namespace {

using nlohmann::json;

TEST(BakeSheet, NamesFramesByThePattern) {
    // The number passed in counts from 0, and index1 is that number plus one: 8 with {index1:03}
    // gives 009. A pattern without a field is valid and yields the same name for each frame.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"chew_M1/{index0:04}", 0, "chew_M1/0000"},
        {"chew_M10/{index0:04}", 19, "chew_M10/0019"},
        {"{index1}", 0, "1"},
        {"spiral_{index1:03}", 8, "spiral_009"},
        {"x{index0}-{index1}", 4, "x4-5"},
        {"plain", 3, "plain"},
    };
    for (const auto& [pattern, index0, name] : cases) EXPECT_EQ(frameNameFromPattern(pattern, index0), name);
    EXPECT_THROW(frameNameFromPattern("chew/{frame}", 0), BakeError);
    // A width is accepted with its leading zero, as in :04; a bare :4 is refused.
    EXPECT_THROW(frameNameFromPattern("chew/{index0:4}", 0), BakeError);
}

TEST(BakeSheet, EasesRunFromZeroToOne) {
    for (const char* name :
         {"linear", "inSine", "outSine", "inOutSine", "inQuad", "outQuad", "inOutQuad", "outBack", "inBack"}) {
        const auto ease = easeByName(name);
        // Has to stop the test, because the next lines dereference the result, which is empty for
        // an unknown name.
        ASSERT_TRUE(ease) << name;
        EXPECT_NEAR(applyEase(*ease, 0), 0, 1e-12) << name;
        EXPECT_NEAR(applyEase(*ease, 1), 1, 1e-12) << name;
    }
    EXPECT_NEAR(applyEase(Ease::inOutSine, 0.5), 0.5, 1e-12);
    // inQuad is t * t, so 0.5 gives 0.25; outQuad is its mirror, 1 - 0.5 * 0.5 = 0.75.
    EXPECT_NEAR(applyEase(Ease::inQuad, 0.5), 0.25, 1e-12);
    EXPECT_NEAR(applyEase(Ease::outQuad, 0.5), 0.75, 1e-12);
    // The back eases leave the range from 0 to 1 on the way, so only their ends can be compared
    // with fixed values.
    EXPECT_GT(applyEase(Ease::outBack, 0.8), 1) << "outBack overshoots";
    EXPECT_LT(applyEase(Ease::inBack, 0.2), 0) << "inBack draws back first";
    EXPECT_FALSE(easeByName("bounce"));
}

TEST(BakeSheet, ExpandsTweensAndFillsTheTemplate) {
    const SheetSource sheet = loadSheetSource(testing::fixture("blink.sheet.json"));
    EXPECT_EQ(sheet.canvas, (SvgSize{120, 80}));
    std::vector<std::string> names;
    for (const auto& frame : sheet.frames) names.push_back(frame.name);
    // "wide" has a name of its own but still uses up index 5, so the next patterned name is
    // blink/0006.
    EXPECT_EQ(names, (std::vector<std::string>{"blink/0000", "blink/0001", "blink/0002", "blink/0003", "blink/0004",
                                               "wide", "blink/0006"}));
    // The tween from open 1 to 0 in three inQuad steps: frame k takes 1 - (k / 3)^2, and lift keeps its default.
    EXPECT_NE(sheet.frames[0].svg.find(R"(rx="36" ry="30")"), std::string::npos) << sheet.frames[0].svg;
    // At k = 1 open is 1 - 1/9 = 0.8889. Between the ends seen in frames 0 and 3, rx runs from 30
    // to 36 and ry from 2 to 30, so rx is 30 + 6 * 0.8889 = 35.3333 and ry is 2 + 28 * 0.8889 =
    // 26.8889.
    EXPECT_NE(sheet.frames[1].svg.find(R"(cy="40" rx="35.3333" ry="26.8889")"), std::string::npos)
        << sheet.frames[1].svg;
    EXPECT_NE(sheet.frames[3].svg.find(R"(rx="30" ry="2")"), std::string::npos) << sheet.frames[3].svg;
    EXPECT_NE(sheet.frames[4].svg.find("<path"), std::string::npos) << "frame 5 is the literal file";
    EXPECT_NE(sheet.frames[6].svg.find(R"(cy="30")"), std::string::npos) << sheet.frames[6].svg;
    // The template serves several frames but is listed once, ahead of the literal file.
    ASSERT_EQ(sheet.inputs.size(), 2u);
    EXPECT_EQ(std::filesystem::path(sheet.inputs[0]).filename(), "blink.svg");
    EXPECT_EQ(std::filesystem::path(sheet.inputs[1]).filename(), "blink_shut.svg");
}

TEST(BakeSheet, BakesSheetsAndDescriptionsAtBothSizes) {
    const auto out = testing::freshFolder("sheet");
    // The eyes folder does not exist yet, since freshFolder makes only its parent; the bake has to
    // create it.
    const auto png = out / "eyes" / "blink.png";
    bakeSheet(testing::fixture("blink.sheet.json"), png.string(), (out / "blink.d").string());

    const json full = json::parse(testing::readText(out / "eyes" / "blink.json"));
    // The half-size files stand beside the full ones, with -x05 added to the name before the
    // extension.
    const json half = json::parse(testing::readText(out / "eyes" / "blink-x05.json"));
    ASSERT_EQ(full["frames"].size(), 7u);
    // frameIndex counts from 1, so 6 is the entry at full["frames"][5].
    EXPECT_EQ(full["frameIndex"]["wide"], 6);
    EXPECT_EQ(full["frameIndex"], half["frameIndex"]);
    EXPECT_EQ(full["frames"][5], full["frames"][0]) << "frame 6 repeats frame 1";
    const auto& lifted = full["frames"][6];
    EXPECT_EQ(lifted["x"], full["frames"][0]["x"]) << "the lifted frame shows the same picture";
    // Moving the art up by 10 units changes only where the trimmed picture sits on the canvas, so
    // the sheet position stays shared and sourceY drops by 10.
    EXPECT_EQ(lifted["sourceY"].get<int>(), full["frames"][0]["sourceY"].get<int>() - 10);
    for (std::size_t i = 0; i < full["frames"].size(); ++i) {
        for (const auto& [key, value] : full["frames"][i].items()) {
            // Each number is rounded up on its own, so the half description can be derived from
            // the full one without looking at the half image.
            EXPECT_EQ(half["frames"][i][key], halfUp(value.get<int>())) << "frame " << i + 1 << " " << key;
        }
    }
    const Image fullImage = testing::decode(png);
    const Image halfImage = testing::decode(out / "eyes" / "blink-x05.png");
    EXPECT_EQ(fullImage.width, full["sheetContentWidth"].get<int>());
    EXPECT_EQ(fullImage.height, full["sheetContentHeight"].get<int>());
    // Sheet sides are powers of two, so they halve without rounding and an exact double can be
    // expected.
    EXPECT_EQ(halfImage.width * 2, fullImage.width);
    EXPECT_EQ(halfImage.height * 2, fullImage.height);

    const std::string depfile = testing::readText(out / "blink.d");
    // Searching backwards from position 0 can match only at the start, so this tests that the file
    // begins with its target and a colon.
    EXPECT_EQ(depfile.rfind(png.string() + ":", 0), 0u) << depfile;
    EXPECT_NE(depfile.find("blink.svg"), std::string::npos) << depfile;
    EXPECT_NE(depfile.find("blink_shut.svg"), std::string::npos) << depfile;

    // The bytes are read before the second bake, which writes over the same path.
    const std::string bytes = testing::readText(png);
    bakeSheet(testing::fixture("blink.sheet.json"), png.string(), "");
    EXPECT_EQ(testing::readText(png), bytes) << "a bake must be repeatable to the byte";
}

TEST(BakeSheet, FramesOfTheirOwnSizeAndOverhangingArt) {
    // Props of many sizes share one sheet; the second frame's art runs 20 units past the size it reports.
    const auto folder = testing::freshFolder("sized-sheet");
    testing::writeText(folder / "small.svg", R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30" )"
                                             R"(viewBox="0 0 40 30"><rect x="0" y="0" width="40" height="30"/></svg>)");
    testing::writeText(folder / "long.svg",
                       R"(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="50" )"
                       R"(viewBox="0 0 120 50"><rect x="10" y="0" width="110" height="50"/></svg>)");
    testing::writeText(folder / "props.sheet.json",
                       R"({"canvas": [40, 30], "frames": [{"name": "small", "svg": "small.svg"},)"
                       R"( {"name": "long", "svg": "long.svg", "canvas": [120, 50], "size": [100, 50]}]})");
    const auto png = folder / "props.png";
    bakeSheet((folder / "props.sheet.json").string(), png.string(), "");
    const json full = json::parse(testing::readText(folder / "props.json"));
    EXPECT_EQ(full["frames"][0]["sourceWidth"], 40);
    EXPECT_EQ(full["frames"][0]["sourceHeight"], 30);
    const auto& overhang = full["frames"][1];
    // The drawn rectangle runs from x 10 to 120 on its 120-unit canvas. The trim is therefore 110
    // wide at offset 10, and ends 20 past the reported width of 100.
    EXPECT_EQ(overhang["sourceX"], 10);
    EXPECT_EQ(overhang["width"], 110);
    EXPECT_EQ(overhang["sourceWidth"], 100) << "the reported size, which the art overhangs by 20";
    EXPECT_EQ(overhang["sourceHeight"], 50);

    // Without a "canvas" of its own the frame falls under the sheet's 40 by 30, which the 120 by
    // 50 drawing does not match.
    testing::writeText(folder / "props.sheet.json", R"({"canvas": [40, 30], "frames": [{"svg": "long.svg"}]})");
    EXPECT_THROW(loadSheetSource((folder / "props.sheet.json").string()), BakeError) << "drawn on the wrong canvas";
    testing::writeText(folder / "props.sheet.json", R"({"canvas": [40, 30], "template": "small.svg",)"
                                                    R"( "frames": [{"canvas": [120, 50]}]})");
    EXPECT_THROW(loadSheetSource((folder / "props.sheet.json").string()), BakeError)
        << "a size of its own needs its svg";
}

TEST(BakeSheet, RefusesBrokenSources) {
    const auto folder = testing::freshFolder("broken-sheets");
    // The sources name the template by bare file name, so a copy has to stand beside
    // broken.sheet.json. Without it, the cases would fail on reading the template and not for the
    // reason they list.
    std::filesystem::copy_file(testing::fixture("blink.svg"), folder / "blink.svg");
    // Sets open but not lift, so a case that uses it with the template has to give lift a value in
    // the sheet's "params".
    const std::string frame = R"({"params": {"open": 1}})";
    // Each source breaks one rule and is paired with words from the message for that rule, so a
    // failure for some other reason does not pass. The two equal frames with the fixed pattern
    // "same", for instance, must fail on the name, since equal pictures are allowed.
    const std::pair<std::string, std::string> cases[] = {
        {R"({"canvas": [120, 80], "template": "blink.svg", "frames": [{"params": {"open": 1}}]})",
         "unknown parameter \"lift\""},
        {R"({"canvas": [100, 80], "template": "blink.svg", "params": {"lift": 0}, "frames": [)" + frame + "]}",
         "the canvas of"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "params": {"lift": 0}, "frames": []})", "at least one"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "params": {"lift": 0}, "frame": []})", "unknown key"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "params": {"lift": 0}, "frames": [)"
         R"({"tween": {"count": 2, "from": {"open": 0}, "to": {"lift": 1}}}]})",
         "in \"from\" only"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "params": {"lift": 0}, "frames": [)"
         R"({"tween": {"count": 2, "ease": "wobble", "from": {}, "to": {}}}]})",
         "unknown ease"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "params": {"lift": 0}, "frames": [)" + frame + "," + frame +
             R"(], "frameName": "same"})",
         "two frames are named \"same\""},
        {R"({"canvas": [120, 80], "frames": [)" + frame + "]}", "needs a \"template\""},
        {R"({"canvas": [120, 80], "frames": [{"svg": "missing.svg"}]})", "cannot read"},
        {R"({"canvas": [120.5, 80], "frames": []})", "whole units"},
        {R"({"canvas": [120, 80], )", "not valid JSON"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "frameName": 3, "frames": [{}]})", "type must be string"},
        {R"({"canvas": [120, 80], "template": "blink.svg", "frameName": "{n}", "params": {"lift": 0, "open": 0},)"
         R"( "frames": [{}]})",
         "unknown field \"{n}\""},
    };
    for (const auto& [text, why] : cases) {
        const auto sheet = folder / "broken.sheet.json";
        testing::writeText(sheet, text);
        try {
            loadSheetSource(sheet.string());
            ADD_FAILURE() << "accepted: " << text;
        } catch (const BakeError& e) {
            const std::string message = e.what();
            EXPECT_NE(message.find(why), std::string::npos) << text << "\n" << message;
            // An error may be reported against the sheet or against the template it fills, so
            // either name will do.
            EXPECT_TRUE(message.find("broken.sheet.json") != std::string::npos ||
                        message.find("blink.svg") != std::string::npos)
                << "the message must name the file: " << message;
        }
    }
}

}  // namespace
}  // namespace quillomer::bake

/*
 * Checks what SVG files the bake accepts and what it draws from them. checkSvg reads the size from
 * the root element and refuses constructs the renderer would drop, so that a picture fails loudly
 * instead of coming out incomplete. renderSvg is checked in memory at both scales, and bakePicture
 * from fixture to decoded files. Failed bakes must name the source and, for an empty picture,
 * leave no output behind.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "bake.hpp"
#include "bake_test_support.hpp"
#include "error.hpp"
#include "svg.hpp"

namespace quillomer::bake {
namespace {

// Both namespaces are declared on the root, so a body can use href as well as xlink:href and still
// be well-formed.
std::string svg(const std::string& rootAttributes, const std::string& body) {
    return R"(<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" )" + rootAttributes +
           ">\n" + body + "\n</svg>\n";
}

const std::string kSize = R"(width="40" height="30" viewBox="0 0 40 30")";

TEST(BakeSvg, ReadsTheSizeFromTheRoot) {
    EXPECT_EQ(checkSvg(svg(kSize, "<rect width='4' height='4'/>"), "a.svg"), (SvgSize{40, 30}));
    // A px suffix and commas in the viewBox are accepted and give the same size as plain numbers.
    EXPECT_EQ(checkSvg(svg(R"(width="40px" height="30px" viewBox="0,0,40,30")", ""), "a.svg"), (SvgSize{40, 30}));
}

TEST(BakeSvg, RefusesWhatTheRendererWouldDrop) {
    // The raw string with the var() case needs its own delimiter x: the text contains a closing
    // parenthesis followed by a quote, which would end a plain raw string early.
    const std::pair<std::string, std::string> cases[] = {
        {svg(kSize, R"(<filter id="f"><feDropShadow dx="2" dy="2"/></filter>)"), "feDropShadow"},
        {svg(kSize, R"x(<rect width="4" height="4" style="fill: var(--skin)"/>)x"), "var()"},
        {svg(kSize, R"(<use href="../parts/eye.svg#eye"/>)"), "outside its folder"},
        {svg(kSize, R"(<use xlink:href='../eye.svg#eye'/>)"), "outside its folder"},
        {svg(kSize, R"(<text><textPath href="#p">hi</textPath></text>)"), "textPath"},
        {svg(kSize, R"(<g style="transform-origin: 10px 10px"/>)"), "transform-origin"},
        {svg(kSize, R"(<path d="M0 0 L9 9" vector-effect="non-scaling-stroke"/>)"), "vector-effect"},
        {svg(R"(width="40" height="30")", ""), "no viewBox"},
        {svg(R"(width="40" height="30" viewBox="2 0 40 30")", ""), "must start at 0 0"},
        {svg(R"(width="80" height="30" viewBox="0 0 40 30")", ""), "width=\"80\" disagrees"},
        {svg(R"(width="40" viewBox="0 0 40 30")", ""), "no height"},
        {svg(R"(width="40.5" height="30" viewBox="0 0 40.5 30")", ""), "whole number"},
        {svg(R"(width="100%" height="30" viewBox="0 0 40 30")", ""), "cannot read the width"},
        {"<svg width='4'", "not well-formed"},
        {"<html/>", "root element is not <svg>"},
    };
    for (const auto& [text, why] : cases) {
        try {
            checkSvg(text, "art/face.svg");
            ADD_FAILURE() << "accepted: " << text;
        } catch (const BakeError& e) {
            const std::string message = e.what();
            // A match at position 0 means the message starts with the name given to checkSvg,
            // which is used only as a label here and need not exist on disk.
            EXPECT_EQ(message.rfind("art/face.svg", 0), 0u) << "the message must name the file: " << message;
            EXPECT_NE(message.find(why), std::string::npos) << message;
        }
    }
}

TEST(BakeSvg, UseOfAnIdInTheSameFileIsFine) {
    EXPECT_NO_THROW(checkSvg(svg(kSize, R"(<defs><circle id="c" r="3"/></defs><use href="#c" x="5"/>)"), "a.svg"));
}

TEST(BakeSvg, RendersOnePixelPerUnitAndHalfSizeRoundedUp) {
    const std::string text = svg(R"(width="41" height="31" viewBox="0 0 41 31")", R"(<rect width="41" height="31"/>)");
    const Image full = renderSvg(text, "a.svg", {41, 31}, Scale::full);
    // Half sizes round up: 41 becomes 21 and 31 becomes 16, so the odd last unit is not cut off.
    const Image half = renderSvg(text, "a.svg", {41, 31}, Scale::half);
    EXPECT_EQ(full.width, 41);
    EXPECT_EQ(full.height, 31);
    EXPECT_EQ(full.pixel(40, 30)[3], 255);
    EXPECT_EQ(half.width, 21);
    EXPECT_EQ(half.height, 16);
    EXPECT_EQ(half.pixel(0, 0)[3], 255);
    // Half pixel (20, 15) stands for units 40 to 42 across and 30 to 32 down, but the rectangle
    // ends at 41 and 31, so it can't be fully opaque.
    EXPECT_LT(half.pixel(20, 15)[3], 255) << "the odd last unit covers half of the last pixel";
}

TEST(BakeSvg, BakesAPictureAtBothSizes) {
    const auto out = testing::freshFolder("picture");
    bakePicture(testing::fixture("badge.svg"), (out / "ui" / "badge.png").string());
    const Image full = testing::decode(out / "ui" / "badge.png");
    const Image half = testing::decode(out / "ui" / "badge-x05.png");
    EXPECT_EQ(full.width, 101);
    EXPECT_EQ(full.height, 60);
    // The odd width 101 rounds up to 51, while the even height 60 halves exactly.
    EXPECT_EQ(half.width, 51);
    EXPECT_EQ(half.height, 30);
    EXPECT_EQ(full.pixel(50, 30)[3], 255);
    EXPECT_EQ(full.pixel(0, 0)[3], 0);

    const std::string first = testing::readText(out / "ui" / "badge.png");
    bakePicture(testing::fixture("badge.svg"), (out / "ui" / "badge.png").string());
    EXPECT_EQ(testing::readText(out / "ui" / "badge.png"), first) << "a bake must be repeatable to the byte";
}

TEST(BakeSvg, BakesAJpegOverBlack) {
    const auto out = testing::freshFolder("jpeg");
    bakePicture(testing::fixture("lid.jpg.svg"), (out / "lid.jpg").string());
    const Image full = testing::decode(out / "lid.jpg");
    const Image half = testing::decode(out / "lid-x05.jpg");
    // A failed decode gives an empty image, so the sizes must hold before pixels are read.
    ASSERT_EQ(full.width, 64);
    ASSERT_EQ(half.width, 32);
    // JPEG is lossy, so near white and near black are tested by bounds and not by exact values.
    EXPECT_GT(full.pixel(32, 10)[0], 245) << "white above";
    EXPECT_LT(full.pixel(32, 54)[0], 10) << "the transparent part is black";
    // JPEG stores no alpha; the decoder fills in 255.
    EXPECT_EQ(full.pixel(32, 54)[3], 255);
}

TEST(BakeSvg, AnEmptyPictureFailsAndWritesNothing) {
    const auto out = testing::freshFolder("empty");
    const std::string source = testing::fixture("empty.svg");
    try {
        bakePicture(source, (out / "empty.png").string());
        ADD_FAILURE() << "an empty picture was baked";
    } catch (const BakeError& e) {
        EXPECT_NE(std::string(e.what()).find(source + ": the picture is empty"), std::string::npos) << e.what();
    }
    // Neither size may be left behind, so the emptiness has to be found before the first file is
    // written.
    EXPECT_TRUE(std::filesystem::is_empty(out));
}

TEST(BakeSvg, ATemplateThatNoSheetUsesFails) {
    const auto out = testing::freshFolder("lone-template");
    try {
        // This fixture holds expressions that need parameters from a sheet, so it can't be drawn
        // by itself.
        bakePicture(testing::fixture("blink.svg"), (out / "blink.png").string());
        ADD_FAILURE() << "a template was baked as a picture";
    } catch (const BakeError& e) {
        EXPECT_NE(std::string(e.what()).find("no sheet uses it"), std::string::npos) << e.what();
    }
}

}  // namespace
}  // namespace quillomer::bake

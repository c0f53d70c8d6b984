/*
 * Checks the bake's expression language, from single formulas up to whole templates. Formulas run
 * against one shared parameter table, and rejected input has to raise BakeError with a telling
 * message. The template test comes last because expandTemplate joins evaluation and number
 * formatting in one text.
 */
#include <gtest/gtest.h>

#include "error.hpp"
#include "expr.hpp"

namespace quillomer::bake {
namespace {

// The expected values need tilt in degrees: sin(tilt) is 0.5 for 30.
const Params kParams{{"open", 0.5}, {"smile", 2}, {"tilt", 30}};

TEST(BakeExpression, Evaluates) {
    // Equal operators group from the left: 10 - 4 - 3 is 3, where grouping from the right would
    // give 9, and 12 / 4 / 3 is 1 rather than 9.
    const std::pair<const char*, double> cases[] = {
        {"42", 42},
        {" 1.5 ", 1.5},
        {".25", 0.25},
        {"1 + 2 * 3", 7},
        {"(1 + 2) * 3", 9},
        {"10 - 4 - 3", 3},
        {"12 / 4 / 3", 1},
        {"-open", -0.5},
        {"--2", 2},
        {"2 * -smile", -4},
        {"250 + open * 40", 270},
        {"sin(tilt)", 0.5},
        {"cos(60) * 10", 5},
        {"sin(-90)", -1},
        {"min(3, smile, 7)", 2},
        {"max(open, 0.1)", 0.5},
        {"abs(-3) + sqrt(16)", 7},
        {"-(smile + 1) * 2", -6},
    };
    for (const auto& [text, value] : cases) EXPECT_NEAR(evaluate(text, kParams), value, 1e-12) << text;
}

TEST(BakeExpression, RejectsWhatItCannotRead) {
    const std::pair<const char*, const char*> cases[] = {
        {"wide + 1", "unknown parameter \"wide\""},
        {"tan(10)", "unknown function \"tan\""},
        {"1 +", "ends too early"},
        {"(1 + 2", "\")\" is missing"},
        {"1 2", "unexpected \"2\""},
        {"sqrt(1, 2)", "one argument"},
        {"1 / (open - 0.5)", "not a finite number"},
        {"sqrt(-1)", "not a finite number"},
        {"", "ends too early"},
    };
    for (const auto& [text, why] : cases) {
        try {
            evaluate(text, kParams);
            ADD_FAILURE() << text << " was accepted";
        } catch (const BakeError& e) {
            EXPECT_NE(std::string(e.what()).find(why), std::string::npos) << text << ": " << e.what();
        }
    }
}

TEST(BakeExpression, NumbersAreWrittenPlainly) {
    // At most four decimals are kept, without trailing zeros. -0.00001 rounds to zero and must
    // lose its sign as well.
    const std::pair<double, const char*> cases[] = {
        {270, "270"}, {0.5, "0.5"}, {-0.00001, "0"}, {1.0 / 3, "0.3333"}, {-12.25, "-12.25"}, {1e6, "1000000"},
    };
    for (const auto& [value, text] : cases) EXPECT_EQ(formatNumber(value), text) << value;
}

TEST(BakeExpression, TemplateReplacesEveryExpression) {
    EXPECT_EQ(expandTemplate(R"(<ellipse cy="{{ 250 + open * 40 }}" rx="{{smile}}" ry="8"/>)", kParams),
              R"(<ellipse cy="270" rx="2" ry="8"/>)");
    // Single braces are plain text; a double brace opens an expression, and one left open is an
    // error.
    EXPECT_EQ(expandTemplate("no expressions {here}", kParams), "no expressions {here}");
    EXPECT_THROW(expandTemplate("<g>{{ open </g>", kParams), BakeError);
}

}  // namespace
}  // namespace quillomer::bake

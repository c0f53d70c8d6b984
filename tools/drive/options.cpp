/*
 * Turns the argument list into a `ParsedOptions`, reading left to right and stopping at the first
 * thing it cannot accept. Problems in the arguments are reported as text in `error`. The helpers
 * above the loop check numbers and sizes and tell which options need a value, so an option that
 * takes one has to be known both to `takesValue` and to the chain in `parseOptions`, and described
 * in `usage`.
 */
#include "drive/options.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

namespace drive {
namespace {

// The whole text must be the number: "12" passes, while "12px", " 12", "+12" and an empty string
// fail. `out` can already hold 12 when "12px" is refused, so use it only after true.
template <typename Number>
bool parseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Splits at the first lower-case x: "800x600" gives 800 and 600, while "800x600x2" fails because
// "600x2" is no number. Zero and negative sides are refused.
bool parseSize(const std::string& text, int& width, int& height) {
    const auto x = text.find('x');
    if (x == std::string::npos) return false;
    return parseNumber(text.substr(0, x), width) && parseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

// Each option whose branch calls `value()` must be listed here. The check for a missing value
// relies on it, and without it a last option would read past the end of `args`.
bool takesValue(const std::string& arg) {
    static constexpr std::array<std::string_view, 9> names = {
        "--size", "--seed", "--data-dir", "--assets", "--locale", "--platform", "--store", "--set", "--notch"};
    return std::ranges::find(names, arg) != names.end();
}

}  // namespace

const char* const usage =
    "usage: quillomer-drive [options] [script]\n"
    "Plays the game without a window on a virtual clock; commands come from the script, else from\n"
    "standard input, and each is answered with one line of JSON.\n"
    "  --size WxH          the screen in pixels (default 768x1024)\n"
    "  --seed N            the virtual wall clock's start in seconds, and so the random seed (default 1)\n"
    "  --data-dir DIR      holds documents/, temporary/ and photos/ (default a fresh temporary folder)\n"
    "  --assets DIR        the baked assets (default the assets folder beside the driver)\n"
    "  --locale L          the device's locale (default en_US)\n"
    "  --platform P        the platform it reports (default linux)\n"
    "  --store S           the store it reports (default none)\n"
    "  --notch PX          a notched phone's notch height in pixels (default none)\n"
    "  --test-profile      the test profile (default the release profile)\n"
    "  --set NAME=VALUE    one build flag, such as skipPuzzles=true\n"
    "  --help              this text\n";

ParsedOptions parseOptions(const std::vector<std::string>& args) {
    ParsedOptions parsed;
    DriveOptions& o = parsed.options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        const bool hasValue = i + 1 < args.size();
        // Steps `i` onto the value, so a branch may call it once at most. The value is taken as it
        // stands, even with leading dashes: `--store --help` sets the store to "--help".
        auto value = [&]() -> const std::string& { return args[++i]; };
        if (arg == "--test-profile") {
            o.testProfile = true;
        } else if (arg == "--help" || arg == "-h") {
            parsed.help = true;
        } else if (takesValue(arg) && !hasValue) {
            parsed.error = arg + " needs a value";
        } else if (arg == "--size") {
            if (!parseSize(value(), o.width, o.height)) parsed.error = "--size wants WxH";
        } else if (arg == "--seed") {
            if (!parseNumber(value(), o.seed)) parsed.error = "--seed wants a whole number";
        } else if (arg == "--notch") {
            long px = 0;
            if (!parseNumber(value(), px) || px < 0) parsed.error = "--notch wants pixels";
            o.notch = static_cast<int>(px);
        } else if (arg == "--data-dir") {
            o.dataDir = value();
        } else if (arg == "--assets") {
            o.assets = value();
        } else if (arg == "--locale") {
            o.locale = value();
        } else if (arg == "--platform") {
            o.platform = value();
        } else if (arg == "--store") {
            o.store = value();
        } else if (arg == "--set") {
            const std::string& flag = value();
            // The first equals sign splits, so "a=b=c" stores "b=c" under "a", and "a=" stores an
            // empty value. A repeated name keeps the last value.
            const auto eq = flag.find('=');
            if (eq == std::string::npos || eq == 0) {
                parsed.error = "--set wants NAME=VALUE";
            } else {
                o.flags[flag.substr(0, eq)] = flag.substr(eq + 1);
            }
        } else if (arg.starts_with("--")) {
            parsed.error = "unknown option " + arg;
        } else if (o.script) {
            parsed.error = "one script at most";
        } else {
            o.script = arg;
        }
        // `--help` does not end the loop, so `help` and `error` can both be set.
        if (!parsed.error.empty()) break;
    }
    return parsed;
}

}  // namespace drive

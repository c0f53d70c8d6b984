#include "sheet_source.hpp"

#include <fmt/format.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <set>
#include <sstream>

#include "error.hpp"

namespace quillomer::bake {

namespace {

using nlohmann::json;

constexpr double kBackOvershoot = 1.70158;

std::string readFile(const std::string& path, const std::string& sheet) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(fmt::format("{}: cannot read {}", sheet, path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

void allowKeys(const json& object, std::initializer_list<std::string_view> keys, const std::string& file,
               const std::string& where) {
    for (const auto& item : object.items()) {
        bool known = false;
        for (auto key : keys) known = known || item.key() == key;
        if (!known) throw BakeError(fmt::format("{}: {} has an unknown key \"{}\"", file, where, item.key()));
    }
}

Params readParams(const json& object, const std::string& file, const std::string& where) {
    if (!object.is_object()) throw BakeError(fmt::format("{}: {} must be an object of numbers", file, where));
    Params params;
    for (const auto& item : object.items()) {
        if (!item.value().is_number()) {
            throw BakeError(fmt::format("{}: {} \"{}\" is not a number", file, where, item.key()));
        }
        params[item.key()] = item.value().get<double>();
    }
    return params;
}

// One entry of "frames" before its name and picture are settled.
struct FramePlan {
    std::optional<std::string> name;
    Params params;
    std::optional<std::string> svgFile;
    std::optional<SvgSize> canvas;
    std::optional<SvgSize> reportedSize;
};

class SheetReader {
  public:
    SheetReader(std::string path, std::vector<std::string> extraKeys)
        : path_(std::move(path)),
          folder_(std::filesystem::path(path_).parent_path()),
          extraKeys_(std::move(extraKeys)) {}

    SheetSource read() {
        json sheet;
        try {
            sheet = json::parse(readFile(path_, path_));
        } catch (const json::parse_error& e) {
            throw BakeError(fmt::format("{}: not valid JSON: {}", path_, e.what()));
        }
        if (!sheet.is_object()) throw BakeError(fmt::format("{}: must hold one JSON object", path_));
        json own = sheet;
        for (const auto& key : extraKeys_) own.erase(key);
        allowKeys(own, {"canvas", "template", "params", "frameName", "frames"}, path_, "the sheet");

        readCanvas(sheet);
        if (sheet.contains("template")) {
            if (!sheet["template"].is_string()) throw BakeError(fmt::format("{}: \"template\" must be a path", path_));
            templateFile_ = resolve(sheet["template"].get<std::string>());
            templateText_ = readFile(*templateFile_, path_);
        }
        const Params defaults = sheet.contains("params") ? readParams(sheet["params"], path_, "\"params\"") : Params{};
        const std::string pattern = sheet.value("frameName", std::string("{index1}"));

        if (!sheet.contains("frames") || !sheet["frames"].is_array() || sheet["frames"].empty()) {
            throw BakeError(fmt::format("{}: \"frames\" must be a list of at least one frame", path_));
        }
        std::vector<FramePlan> plans;
        for (const auto& entry : sheet["frames"]) expandEntry(entry, defaults, plans);

        SheetSource source;
        source.canvas = canvas_;
        std::set<std::string> names;
        for (std::size_t i = 0; i < plans.size(); ++i) {
            SheetFrame frame = render(plans[i], static_cast<int>(i), pattern);
            if (!names.insert(frame.name).second) {
                throw BakeError(fmt::format("{}: two frames are named \"{}\"", path_, frame.name));
            }
            source.frames.push_back(std::move(frame));
        }
        if (templateFile_) source.inputs.push_back(*templateFile_);
        for (const auto& [file, text] : frameFiles_) source.inputs.push_back(file);
        return source;
    }

  private:
    std::string resolve(const std::string& relative) const { return (folder_ / relative).lexically_normal().string(); }

    void readCanvas(const json& sheet) { canvas_ = readSize(sheet.value("canvas", json()), "\"canvas\""); }

    SvgSize readSize(const json& size, const std::string& what) const {
        if (!size.is_array() || size.size() != 2 || !size[0].is_number_integer() || !size[1].is_number_integer() ||
            size[0].get<int>() <= 0 || size[1].get<int>() <= 0) {
            throw BakeError(fmt::format("{}: {} must be [width, height] in whole units", path_, what));
        }
        return {size[0].get<int>(), size[1].get<int>()};
    }

    void expandEntry(const json& entry, const Params& defaults, std::vector<FramePlan>& plans) {
        const std::string where = fmt::format("frame entry {}", plans.size() + 1);
        if (!entry.is_object()) throw BakeError(fmt::format("{}: {} must be an object", path_, where));
        allowKeys(entry, {"name", "params", "tween", "svg", "canvas", "size"}, path_, where);
        if (entry.contains("tween")) {
            if (entry.size() != 1) {
                throw BakeError(fmt::format("{}: {} is a tween and takes no other key", path_, where));
            }
            expandTween(entry["tween"], defaults, plans, where);
            return;
        }
        FramePlan plan;
        plan.params = defaults;
        if (entry.contains("params")) {
            for (const auto& [key, value] : readParams(entry["params"], path_, where + " \"params\"")) {
                plan.params[key] = value;
            }
        }
        if (entry.contains("name")) {
            if (!entry["name"].is_string() || entry["name"].get<std::string>().empty()) {
                throw BakeError(fmt::format("{}: {} has a \"name\" that is no text", path_, where));
            }
            plan.name = entry["name"].get<std::string>();
        }
        if (entry.contains("canvas")) {
            if (!entry.contains("svg")) {
                throw BakeError(fmt::format(R"({}: {} has a "canvas" of its own but no "svg")", path_, where));
            }
            plan.canvas = readSize(entry["canvas"], where + " \"canvas\"");
        }
        if (entry.contains("size")) plan.reportedSize = readSize(entry["size"], where + " \"size\"");
        if (entry.contains("svg")) {
            if (!entry["svg"].is_string()) throw BakeError(fmt::format("{}: {} \"svg\" must be a path", path_, where));
            plan.svgFile = resolve(entry["svg"].get<std::string>());
            if (!frameFiles_.contains(*plan.svgFile)) frameFiles_[*plan.svgFile] = readFile(*plan.svgFile, path_);
        } else if (!templateFile_) {
            throw BakeError(
                fmt::format(R"({}: {} needs a "template" for the sheet or an "svg" of its own)", path_, where));
        }
        plans.push_back(std::move(plan));
    }

    void expandTween(const json& tween, const Params& defaults, std::vector<FramePlan>& plans,
                     const std::string& where) {
        if (!tween.is_object()) throw BakeError(fmt::format("{}: {} \"tween\" must be an object", path_, where));
        allowKeys(tween, {"count", "ease", "from", "to"}, path_, where + " \"tween\"");
        if (!tween.contains("count") || !tween["count"].is_number_integer() || tween["count"].get<int>() < 1) {
            throw BakeError(fmt::format("{}: {} needs a \"count\" of at least 1", path_, where));
        }
        if (!templateFile_) throw BakeError(fmt::format("{}: {} is a tween, which needs a \"template\"", path_, where));
        const std::string easeName = tween.value("ease", std::string("linear"));
        const auto ease = easeByName(easeName);
        if (!ease) throw BakeError(fmt::format("{}: {} has an unknown ease \"{}\"", path_, where, easeName));
        const Params from = readParams(tween.value("from", json::object()), path_, where + " \"from\"");
        const Params to = readParams(tween.value("to", json::object()), path_, where + " \"to\"");
        for (const auto& [key, value] : from) {
            if (!to.contains(key)) throw BakeError(fmt::format(R"({}: {} has "{}" in "from" only)", path_, where, key));
        }
        for (const auto& [key, value] : to) {
            if (!from.contains(key)) throw BakeError(fmt::format(R"({}: {} has "{}" in "to" only)", path_, where, key));
        }

        const int count = tween["count"].get<int>();
        for (int k = 1; k <= count; ++k) {
            FramePlan plan;
            plan.params = defaults;
            const double eased = applyEase(*ease, static_cast<double>(k) / count);
            for (const auto& [key, start] : from) plan.params[key] = start + (to.at(key) - start) * eased;
            plans.push_back(std::move(plan));
        }
    }

    SheetFrame render(const FramePlan& plan, int index0, const std::string& pattern) const {
        SheetFrame frame;
        try {
            frame.name = plan.name ? *plan.name : frameNameFromPattern(pattern, index0);
        } catch (const BakeError& e) {
            throw BakeError(fmt::format("{}: {}", path_, e.what()));
        }
        if (plan.svgFile) {
            frame.file = *plan.svgFile;
            frame.svg = frameFiles_.at(*plan.svgFile);
        } else {
            frame.file = *templateFile_;
            try {
                frame.svg = expandTemplate(templateText_, plan.params);
            } catch (const BakeError& e) {
                throw BakeError(fmt::format("{}: frame \"{}\": {}", frame.file, frame.name, e.what()));
            }
        }
        frame.canvas = plan.canvas.value_or(canvas_);
        frame.reportedSize = plan.reportedSize;
        const SvgSize size = checkSvg(frame.svg, frame.file);
        if (size != frame.canvas) {
            throw BakeError(fmt::format("{}: frame \"{}\" is {} x {}, but the canvas of {} is {} x {}", frame.file,
                                        frame.name, size.width, size.height, path_, frame.canvas.width,
                                        frame.canvas.height));
        }
        return frame;
    }

    std::string path_;
    std::filesystem::path folder_;
    std::vector<std::string> extraKeys_;
    SvgSize canvas_;
    std::optional<std::string> templateFile_;
    std::string templateText_;
    std::map<std::string, std::string> frameFiles_;
};

}  // namespace

std::optional<Ease> easeByName(std::string_view name) {
    static const std::map<std::string_view, Ease> kEases{
        {"linear", Ease::linear},       {"inSine", Ease::inSine},   {"outSine", Ease::outSine},
        {"inOutSine", Ease::inOutSine}, {"inQuad", Ease::inQuad},   {"outQuad", Ease::outQuad},
        {"inOutQuad", Ease::inOutQuad}, {"outBack", Ease::outBack}, {"inBack", Ease::inBack},
    };
    const auto found = kEases.find(name);
    if (found == kEases.end()) return std::nullopt;
    return found->second;
}

double applyEase(Ease ease, double t) {
    constexpr double pi = std::numbers::pi;
    constexpr double c3 = kBackOvershoot + 1;
    switch (ease) {
        case Ease::linear:
            return t;
        case Ease::inSine:
            return 1 - std::cos(t * pi / 2);
        case Ease::outSine:
            return std::sin(t * pi / 2);
        case Ease::inOutSine:
            return (1 - std::cos(pi * t)) / 2;
        case Ease::inQuad:
            return t * t;
        case Ease::outQuad:
            return t * (2 - t);
        case Ease::inOutQuad:
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::outBack:
            return 1 + c3 * std::pow(t - 1, 3) + kBackOvershoot * std::pow(t - 1, 2);
        case Ease::inBack:
            return c3 * t * t * t - kBackOvershoot * t * t;
    }
    return t;
}

std::string frameNameFromPattern(std::string_view pattern, int index0) {
    std::string out;
    std::size_t pos = 0;
    while (pos < pattern.size()) {
        const std::size_t open = pattern.find('{', pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = pattern.find('}', open);
        if (close == std::string_view::npos)
            throw BakeError(fmt::format(R"(frame name "{}" has a lone "{{")", pattern));
        out.append(pattern.substr(pos, open - pos));
        const std::string_view field = pattern.substr(open + 1, close - open - 1);
        const std::string_view key = field.substr(0, field.find(':'));
        int value = 0;
        if (key == "index0") {
            value = index0;
        } else if (key == "index1") {
            value = index0 + 1;
        } else {
            throw BakeError(fmt::format(R"(frame name "{}" has an unknown field "{{{}}}")", pattern, field));
        }
        int digits = 0;
        if (key.size() < field.size()) {
            const std::string_view widthText = field.substr(key.size() + 1);
            if (widthText.size() < 2 || widthText[0] != '0' ||
                widthText.find_first_not_of("0123456789") != std::string_view::npos) {
                throw BakeError(fmt::format(R"(frame name "{}": write widths as ":04")", pattern));
            }
            digits = std::stoi(std::string(widthText));
        }
        out += digits > 0 ? fmt::format("{:0{}}", value, digits) : std::to_string(value);
        pos = close + 1;
    }
    out.append(pattern.substr(pos));
    return out;
}

SheetSource loadSheetSource(const std::string& path) {
    return loadFrameSource(path, {});
}

SheetSource loadFrameSource(const std::string& path, const std::vector<std::string>& extraKeys) {
    try {
        return SheetReader(path, extraKeys).read();
    } catch (const json::exception& e) {
        // A value of the wrong type where a default was offered ("frameName": 3).
        throw BakeError(fmt::format("{}: {}", path, e.what()));
    }
}

}  // namespace quillomer::bake

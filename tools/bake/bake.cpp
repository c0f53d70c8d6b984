/*
 * Turns one SVG, or a sheet of SVG frames, into encoded pictures at full and half size. Both entry
 * points check and render first, stage each result in a local OutputSet, and call commit as their
 * last step. An exception on the way therefore unwinds through the OutputSet, whose destructor
 * removes the staged files. A single picture is rendered anew at half size, while a sheet is
 * packed once and its half-size image and layout are derived from the packed ones.
 */
#include "bake.hpp"

#include <fmt/format.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <utility>
#include <vector>

#include "error.hpp"
#include "packer.hpp"
#include "sheet_source.hpp"
#include "svg.hpp"

namespace quillomer::bake {

namespace {

namespace fs = std::filesystem;

std::string readSource(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw BakeError(fmt::format("{}: cannot read it", path));
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Files are written under a temporary name and renamed once all of them are complete, so a failed or interrupted
// bake leaves the previous files or none, never half of one.
class OutputSet {
  public:
    void add(const std::string& path, std::string_view bytes) {
        const std::string temporary = path + ".part";
        fs::create_directories(fs::path(path).parent_path());
        // The temporary file lies beside its target, so the later rename stays within one
        // directory.
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        // Tested after close because buffered bytes may reach the disk only then. A failed open or
        // write also leaves the stream in error, so this one test covers all three.
        if (!out) throw BakeError(fmt::format("{}: cannot write it", path));
        files_.emplace_back(temporary, path);
    }

    void add(const std::string& path, const std::vector<std::uint8_t>& bytes) {
        add(path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    }

    void commit() {
        for (const auto& [temporary, path] : files_) fs::rename(temporary, path);
        // With the list empty, the destructor has nothing left to remove.
        files_.clear();
    }

    ~OutputSet() {
        std::error_code ignored;
        // The overload with an error code does not throw on a failed removal, which matters
        // because this may run while another exception unwinds.
        for (const auto& [temporary, path] : files_) fs::remove(temporary, ignored);
    }

  private:
    std::vector<std::pair<std::string, std::string>> files_;
};

bool endsWith(const std::string& text, std::string_view tail) {
    // The size test comes first because the subtraction would wrap around for a text shorter than
    // the tail.
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

std::vector<std::uint8_t> encodeFor(const std::string& output, const Image& image) {
    if (endsWith(output, ".png")) return encodePng(image);
    if (endsWith(output, ".jpg")) return encodeJpeg(image);
    throw BakeError(fmt::format("{}: can only bake to .png or .jpg", output));
}

}  // namespace

std::string depfileEscape(const std::string& path) {
    std::string out;
    for (char c : path) {
        if (c == ' ' || c == '#' || c == '\\') out += '\\';
        out += c;
    }
    return out;
}

// Splits at the last dot only, so "a/b.c.png" becomes "a/b.c-x05.png". Keeping the extension also
// makes encodeFor pick the same format for both sizes.
std::string halfSizeName(const std::string& path) {
    const fs::path p(path);
    return (p.parent_path() / (p.stem().string() + "-x05" + p.extension().string())).string();
}

void bakePicture(const std::string& source, const std::string& output) {
    const std::string text = readSource(source);
    if (text.find("{{") != std::string::npos) {
        throw BakeError(
            fmt::format("{}: holds {{{{ expressions }}}} like a sheet template, but no sheet uses it", source));
    }
    const SvgSize size = checkSvg(text, source);
    OutputSet files;
    for (const Scale scale : {Scale::full, Scale::half}) {
        const Image image = renderSvg(text, source, size, scale);
        // Checked at each scale, since faint or tiny art can survive at full size and vanish at
        // half.
        if (!opaqueBounds(image)) {
            throw BakeError(fmt::format("{}: the picture is empty (fully transparent){}", source,
                                        scale == Scale::half ? " at half size" : ""));
        }
        files.add(scale == Scale::full ? output : halfSizeName(output), encodeFor(output, image));
    }
    files.commit();
}

void bakeSheet(const std::string& source, const std::string& output, const std::string& depfile) {
    // The description's name below is made by cutting four characters off the output, which relies
    // on this ending.
    if (!endsWith(output, ".png")) throw BakeError(fmt::format("{}: a sheet bakes to a .png", output));
    const SheetSource sheet = loadSheetSource(source);

    std::vector<Image> frames;
    std::vector<std::string> names;
    // frames and names are filled in step with sheet.frames: one index means the same frame in all
    // three, and in the packed layout further down.
    for (const SheetFrame& frame : sheet.frames) {
        frames.push_back(renderSvg(frame.svg, frame.file, frame.canvas, Scale::full));
        names.push_back(frame.name);
    }
    PackedSheet packed;
    try {
        packed = packSheet(frames, names);
    } catch (const BakeError& e) {
        throw BakeError(fmt::format("{}: {}", source, e.what()));
    }
    // A frame whose art may overhang its frame reports the size it was given; its trimmed rectangle keeps its place.
    for (std::size_t i = 0; i < sheet.frames.size(); ++i) {
        if (const auto& size = sheet.frames[i].reportedSize) {
            packed.layout.frames[i].sourceWidth = size->width;
            packed.layout.frames[i].sourceHeight = size->height;
        }
    }
    const SheetLayout half = halveLayout(packed.layout);
    const std::string description = output.substr(0, output.size() - 4) + ".json";

    OutputSet files;
    files.add(output, encodePng(packed.image));
    // Halved from the packed image rather than rendered again, so the pixels match the layout from
    // halveLayout.
    files.add(halfSizeName(output), encodePng(halve(packed.image)));
    files.add(description, describeSheet(packed.layout, names));
    files.add(halfSizeName(description), describeSheet(half, names));
    if (!depfile.empty()) {
        // One make rule, such as "out/a.png: /art/a.json /art/b.svg". The target stays as the
        // caller wrote it, because the build matches it by name, while the inputs become absolute
        // and do not depend on the working directory.
        std::string deps = depfileEscape(output);
        deps += ':';
        for (const std::string& input : sheet.inputs) {
            deps += ' ';
            deps += depfileEscape(fs::absolute(input).string());
        }
        deps += '\n';
        // Staged with the pictures, so a failed bake does not record new dependencies.
        files.add(depfile, deps);
    }
    files.commit();
}

}  // namespace quillomer::bake

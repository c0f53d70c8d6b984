// Every seed and every input the fuzzers found, through its reader: so the normal build keeps what fuzzing found.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "readers.hpp"

namespace fuzz {
namespace {

namespace fs = std::filesystem;

std::string contents(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

TEST(FuzzCases, EverySeedAndFoundInputReadsWithoutFault) {
    int cases = 0;
    for (const auto& reader : readers()) {
        for (const char* kind : {"seeds", "found"}) {
            const fs::path folder = fs::path(QUILLOMER_FUZZ_CASES) / kind / reader.name;
            if (!fs::is_directory(folder)) continue;
            for (const auto& entry : fs::directory_iterator(folder)) {
                SCOPED_TRACE(entry.path().string());
                EXPECT_EQ(reader.read(contents(entry.path())), "");
                ++cases;
            }
        }
    }
    EXPECT_GT(cases, 0);
}

// A corrupt file of brackets nested many thousand deep ran the parser's conversion out of stack at every start; an
// input that deep is too long for the fuzzers to grow, so it is made here.
TEST(FuzzCases, FilesNestedDeepAreBadFilesNotACrash) {
    constexpr int depth = 200000;
    const std::string brackets = std::string(depth, '[') + std::string(depth, ']');
    const std::string objects = [] {
        std::string text;
        for (int i = 0; i < depth; ++i) text += R"({"torso":)";
        return text + "0" + std::string(depth, '}');
    }();
    for (const auto& reader : readers()) {
        SCOPED_TRACE(reader.name);
        EXPECT_EQ(reader.read(brackets), "");
        EXPECT_EQ(reader.read(objects), "");
        EXPECT_EQ(reader.read(R"({"torso": [")" + brackets + R"(", 0]})"), "");  // brackets in a string are text
    }
}

}  // namespace
}  // namespace fuzz

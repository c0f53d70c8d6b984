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

}  // namespace
}  // namespace fuzz

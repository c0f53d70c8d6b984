// One libFuzzer target: the reader named by QUILLOMER_FUZZ_READER, on every input.
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "readers.hpp"

namespace {

const fuzz::Reader& reader() {
    // The lookup runs once, on the first input, and later inputs reuse the reference.
    static const fuzz::Reader& found = []() -> const fuzz::Reader& {
        for (const auto& r : fuzz::readers())
            if (r.name == QUILLOMER_FUZZ_READER) return r;
        // A name that matches no reader stops the target at once instead of fuzzing nothing.
        std::abort();
    }();
    return found;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const unsigned char* data, std::size_t size) {
    const std::string fault = reader().read({reinterpret_cast<const char*>(data), size});
    if (!fault.empty()) {
        // Printed before the abort, which is what makes libFuzzer treat the input as a crash.
        std::fprintf(stderr, "%s reader: %s\n", QUILLOMER_FUZZ_READER, fault.c_str());
        std::abort();
    }
    return 0;
}

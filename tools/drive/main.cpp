// quillomer-drive: runs the app without window or sound card on a virtual clock, answering one
// line of JSON per command on standard output.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>

#include "drive/app.hpp"
#include "drive/driver.hpp"
#include "drive/options.hpp"

namespace {

// Answers go to a private copy of standard output; whatever the app prints lands on standard
// error, so that it never mixes with the answers.
FILE* takeStandardOutput() {
    std::fflush(stdout);
    const int answers = dup(STDOUT_FILENO);
    dup2(STDERR_FILENO, STDOUT_FILENO);
    return fdopen(answers, "w");
}

std::string refusal(const std::string& error) {
    return nlohmann::json{{"ok", false}, {"error", error}}.dump();
}

}  // namespace

int main(int argc, char** argv) {
    FILE* answers = takeStandardOutput();
    const auto parsed = drive::parseOptions({argv + 1, argv + argc});
    if (!parsed.error.empty()) {
        std::fprintf(answers, "%s\n", refusal(parsed.error).c_str());
        return 2;
    }
    if (parsed.help) {
        std::fputs(drive::usage, answers);
        return 0;
    }
    std::ifstream script;
    if (parsed.options.script) {
        script.open(*parsed.options.script);
        if (!script) {
            std::fprintf(answers, "{\"ok\":false,\"error\":\"cannot read the script\"}\n");
            return 2;
        }
    }
    std::istream& in = parsed.options.script ? static_cast<std::istream&>(script) : std::cin;
    std::optional<drive::Driver> driver;
    try {
        driver.emplace(parsed.options, drive::makeDriveApp());
    } catch (const std::exception& failure) {
        std::fprintf(answers, "%s\n", refusal(failure.what()).c_str());
        return 1;
    }
    for (std::string line; std::getline(in, line);) {
        const auto answer = driver->run(line);
        if (answer.is_null()) continue;
        std::fprintf(answers, "%s\n", answer.dump().c_str());
        std::fflush(answers);
    }
    std::fclose(answers);
    return driver->allOk() ? 0 : 1;
}

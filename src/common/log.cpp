/*
 * Writes log lines to a stream held by pointer, which must outlive the log; with prints disabled
 * nothing reaches the stream.
 */
#include "common/log.hpp"

#include <ostream>

namespace common {

Log::Log(bool printsEnabled, std::ostream& out) : enabled_(printsEnabled), stream_(&out) {}

void Log::out(std::string_view message) const {
    if (enabled_) *stream_ << message << '\n';
}

void Log::out(std::string_view message, std::string_view objectName) const {
    if (!enabled_) return;
    *stream_ << message;
    if (!objectName.empty()) *stream_ << ", " << objectName;
    *stream_ << '\n';
}

}  // namespace common

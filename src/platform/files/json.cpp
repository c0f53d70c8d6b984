#include "platform/files/json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>

namespace platform {
namespace {

const Json& nullJson() {
    static const Json value;
    return value;
}

// No file of ours nests deeper than a few levels. The conversions below recurse, and so does the destruction of a
// Json, so a corrupt file of many thousand brackets would run out of stack: such a text is refused before parsing.
bool nestsWithin(std::string_view text, int limit) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : text) {
        if (inString) {
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit) return false;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return true;
}

Json fromLibrary(const nlohmann::ordered_json& in) {
    switch (in.type()) {
        case nlohmann::ordered_json::value_t::boolean:
            return in.get<bool>();
        case nlohmann::ordered_json::value_t::number_integer:
        case nlohmann::ordered_json::value_t::number_unsigned:
        case nlohmann::ordered_json::value_t::number_float:
            return in.get<double>();
        case nlohmann::ordered_json::value_t::string:
            return in.get<std::string>();
        case nlohmann::ordered_json::value_t::array: {
            Json::Array out;
            out.reserve(in.size());
            for (const auto& item : in) out.push_back(fromLibrary(item));
            return out;
        }
        case nlohmann::ordered_json::value_t::object: {
            Json::Object out;
            out.reserve(in.size());
            for (const auto& [key, item] : in.items()) out.emplace_back(key, fromLibrary(item));
            return out;
        }
        default:
            return nullptr;
    }
}

nlohmann::ordered_json toLibrary(const Json& in) {
    switch (in.type()) {
        case Json::Type::null:
            return nullptr;
        case Json::Type::boolean:
            return in.asBool();
        case Json::Type::number: {
            const double n = in.asNumber();
            // Whole numbers are written as such ("3", not "3.0"); NaN and infinity have no JSON form.
            if (!std::isfinite(n)) return nullptr;
            if (std::trunc(n) == n && std::fabs(n) < 9.0e15) return static_cast<std::int64_t>(n);
            return n;
        }
        case Json::Type::string:
            return in.asString();
        case Json::Type::array: {
            auto out = nlohmann::ordered_json::array();
            for (const auto& item : in.items()) out.push_back(toLibrary(item));
            return out;
        }
        case Json::Type::object: {
            auto out = nlohmann::ordered_json::object();
            for (const auto& [key, item] : in.members()) out[key] = toLibrary(item);
            return out;
        }
    }
    return nullptr;
}

}  // namespace

bool Json::asBool(bool fallback) const {
    return isBool() ? std::get<bool>(value_) : fallback;
}
double Json::asNumber(double fallback) const {
    return isNumber() ? std::get<double>(value_) : fallback;
}
std::string Json::asString(std::string fallback) const {
    if (isString()) return std::get<std::string>(value_);
    return fallback;
}

std::size_t Json::size() const {
    if (isArray()) return std::get<Array>(value_).size();
    if (isObject()) return std::get<Object>(value_).size();
    return 0;
}

const Json& Json::operator[](std::size_t index) const {
    if (!isArray() || index >= std::get<Array>(value_).size()) return nullJson();
    return std::get<Array>(value_)[index];
}

const Json& Json::operator[](std::string_view key) const {
    const Json* found = find(key);
    return found != nullptr ? *found : nullJson();
}

const Json* Json::find(std::string_view key) const {
    if (!isObject()) return nullptr;
    for (const auto& [name, value] : std::get<Object>(value_))
        if (name == key) return &value;
    return nullptr;
}

void Json::push(Json value) {
    items().push_back(std::move(value));
}

void Json::set(std::string_view key, Json value) {
    for (auto& [name, existing] : members()) {
        if (name == key) {
            existing = std::move(value);
            return;
        }
    }
    members().emplace_back(std::string(key), std::move(value));
}

bool Json::erase(std::string_view key) {
    if (!isObject()) return false;
    return std::erase_if(std::get<Object>(value_), [&](const Member& m) { return m.first == key; }) > 0;
}

const Json::Array& Json::items() const {
    static const Array empty;
    return isArray() ? std::get<Array>(value_) : empty;
}

const Json::Object& Json::members() const {
    static const Object empty;
    return isObject() ? std::get<Object>(value_) : empty;
}

Json::Array& Json::items() {
    if (!isArray()) value_ = Array{};
    return std::get<Array>(value_);
}

Json::Object& Json::members() {
    if (!isObject()) value_ = Object{};
    return std::get<Object>(value_);
}

std::optional<Json> parseJson(std::string_view text, int maxDepth) {
    if (!nestsWithin(text, maxDepth)) return std::nullopt;
    auto parsed = nlohmann::ordered_json::parse(text, nullptr, false);
    if (parsed.is_discarded()) return std::nullopt;
    return fromLibrary(parsed);
}

std::string writeJson(const Json& value, int indent) {
    // Replace invalid UTF-8 rather than throw: a broken name must not lose a whole save.
    return toLibrary(value).dump(indent > 0 ? indent : -1, ' ', false,
                                 nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform

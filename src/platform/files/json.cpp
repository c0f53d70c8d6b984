#include "platform/files/json.hpp"

#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>
#include <vector>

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

// Builds the value as the parser reads it, in time proportional to the text: members are kept in the
// order they come, and of a key given twice the last value stands in the first one's place.
class Builder {
  public:
    using Library = nlohmann::json;

    bool null() { return put(nullptr); }
    bool boolean(bool b) { return put(b); }
    bool number_integer(Library::number_integer_t n) { return put(static_cast<double>(n)); }
    bool number_unsigned(Library::number_unsigned_t n) { return put(static_cast<double>(n)); }
    bool number_float(Library::number_float_t n, const std::string& /*text*/) { return put(n); }
    bool string(std::string& s) { return put(std::move(s)); }
    bool binary(Library::binary_t& /*bytes*/) { return false; }
    bool start_object(std::size_t /*count*/) {
        open_.push_back({Json::object(), {}, {}});
        return true;
    }
    bool key(std::string& k) {
        open_.back().key = std::move(k);
        return true;
    }
    bool end_object() { return close(); }
    bool start_array(std::size_t /*count*/) {
        open_.push_back({Json::array(), {}, {}});
        return true;
    }
    bool end_array() { return close(); }
    bool parse_error(std::size_t /*at*/, const std::string& /*token*/, const nlohmann::detail::exception& /*why*/) {
        return false;
    }

    std::optional<Json> take() { return std::move(result_); }

  private:
    struct Open {
        Json value;
        std::unordered_map<std::string, std::size_t> places;  // of the keys so far
        std::string key;
    };

    bool close() {
        Json done = std::move(open_.back().value);
        open_.pop_back();
        return put(std::move(done));
    }

    bool put(Json value) {
        if (open_.empty()) {
            result_ = std::move(value);
            return true;
        }
        Open& top = open_.back();
        if (top.value.isArray()) {
            top.value.items().push_back(std::move(value));
            return true;
        }
        Json::Object& members = top.value.members();
        if (Json* same = find(top, members)) {
            *same = std::move(value);
            return true;
        }
        if (!top.places.empty() || members.size() == indexFrom) {
            if (top.places.empty())
                for (std::size_t i = 0; i < members.size(); ++i) top.places.emplace(members[i].first, i);
            top.places.emplace(top.key, members.size());
        }
        members.emplace_back(std::move(top.key), std::move(value));
        return true;
    }

    // The member already given the current key: looked up by a scan in a small object, by an index
    // in a large one.
    static Json* find(Open& top, Json::Object& members) {
        if (!top.places.empty()) {
            const auto at = top.places.find(top.key);
            return at != top.places.end() ? &members[at->second].second : nullptr;
        }
        for (auto& [name, existing] : members)
            if (name == top.key) return &existing;
        return nullptr;
    }
    static constexpr std::size_t indexFrom = 16;

    std::vector<Open> open_;
    std::optional<Json> result_;
};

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
    Builder builder;
    if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder)) return std::nullopt;
    return builder.take();
}

std::string writeJson(const Json& value, int indent) {
    // Replace invalid UTF-8 rather than throw: a broken name must not lose a whole save.
    return toLibrary(value).dump(indent > 0 ? indent : -1, ' ', false,
                                 nlohmann::ordered_json::error_handler_t::replace);
}

}  // namespace platform

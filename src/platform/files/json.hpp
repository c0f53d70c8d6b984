#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

namespace platform {

// A JSON value of our own: null, bool, number, string, array or object. Objects keep their keys
// in insertion order, so what we write reads back the same way round.
class Json {
  public:
    enum class Type { null, boolean, number, string, array, object };
    using Array = std::vector<Json>;
    using Member = std::pair<std::string, Json>;
    using Object = std::vector<Member>;

    Json() = default;
    Json(std::nullptr_t) {}      // NOLINT(google-explicit-constructor)
    Json(bool b) : value_(b) {}  // NOLINT(google-explicit-constructor)
    template <typename T>
    requires(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>) Json(T n)
        : value_(static_cast<double>(n)) {}               // NOLINT(google-explicit-constructor)
    Json(const char* s) : value_(std::string(s)) {}       // NOLINT(google-explicit-constructor)
    Json(std::string s) : value_(std::move(s)) {}         // NOLINT(google-explicit-constructor)
    Json(std::string_view s) : value_(std::string(s)) {}  // NOLINT(google-explicit-constructor)
    Json(Array a) : value_(std::move(a)) {}               // NOLINT(google-explicit-constructor)
    Json(Object o) : value_(std::move(o)) {}              // NOLINT(google-explicit-constructor)
    static Json array() { return {Array{}}; }
    static Json object() { return {Object{}}; }

    [[nodiscard]] Type type() const { return static_cast<Type>(value_.index()); }
    [[nodiscard]] bool isNull() const { return type() == Type::null; }
    [[nodiscard]] bool isBool() const { return type() == Type::boolean; }
    [[nodiscard]] bool isNumber() const { return type() == Type::number; }
    [[nodiscard]] bool isString() const { return type() == Type::string; }
    [[nodiscard]] bool isArray() const { return type() == Type::array; }
    [[nodiscard]] bool isObject() const { return type() == Type::object; }

    // The value, or the fallback when it is of another type.
    [[nodiscard]] bool asBool(bool fallback = false) const;
    [[nodiscard]] double asNumber(double fallback = 0) const;
    [[nodiscard]] std::string asString(std::string fallback = {}) const;

    // Elements of an array or members of an object; 0 for anything else.
    [[nodiscard]] std::size_t size() const;
    // Array element; a null value when out of range or not an array.
    [[nodiscard]] const Json& operator[](std::size_t index) const;
    // Object member; a null value when absent or not an object.
    [[nodiscard]] const Json& operator[](std::string_view key) const;
    [[nodiscard]] const Json* find(std::string_view key) const;
    [[nodiscard]] bool contains(std::string_view key) const { return find(key) != nullptr; }

    // Turns a null into an array or object as needed.
    void push(Json value);
    void set(std::string_view key, Json value);
    bool erase(std::string_view key);

    [[nodiscard]] const Array& items() const;
    [[nodiscard]] const Object& members() const;
    Array& items();
    Object& members();

    friend bool operator==(const Json&, const Json&) = default;

  private:
    std::variant<std::nullptr_t, bool, double, std::string, Array, Object> value_;
};

// Nothing when the text is not one JSON value, or nests deeper than `maxDepth` arrays and objects (never throws).
std::optional<Json> parseJson(std::string_view text, int maxDepth = 256);
// Indented output (indent 0 or less: one line). Whole numbers are written without a fraction.
std::string writeJson(const Json& value, int indent = 2);

}  // namespace platform

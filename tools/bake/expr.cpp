/*
 * Evaluates arithmetic expressions and fills them into templates. expandTemplate cuts out the text
 * between each pair of double braces, evaluate runs a Parser over it, and formatNumber writes the
 * value back. The parser is a recursive descent that computes as it reads, without building a
 * tree: sum calls product, product calls unary, unary calls primary, and primary returns to sum
 * for parentheses and arguments. All of them advance the same position, and any error leaves by
 * exception.
 */
#include "expr.hpp"

#include <fmt/format.h>

#include <cctype>
#include <charconv>
#include <cmath>
#include <numbers>
#include <vector>

#include "error.hpp"

namespace quillomer::bake {

namespace {

class Parser {
  public:
    Parser(std::string_view text, const Params& params) : text_(text), params_(params) {}

    double parseAll() {
        const double value = sum();
        skipSpace();
        // Without this check, "2 3" would quietly evaluate to 2.
        if (pos_ != text_.size()) fail("unexpected \"" + std::string(text_.substr(pos_, 1)) + "\"");
        return value;
    }

  private:
    // Marked noreturn so that functions returning a value can end in a call to it.
    [[noreturn]] void fail(const std::string& why) const { throw BakeError(fmt::format("in \"{}\": {}", text_, why)); }

    void skipSpace() {
        while (pos_ < text_.size() && std::isspace(static_cast<unsigned char>(text_[pos_]))) ++pos_;
    }

    // Skips blanks even when the character does not match, but consumes the character only on a
    // match, so callers can try one alternative after another.
    bool take(char c) {
        skipSpace();
        if (pos_ < text_.size() && text_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }

    // The loop makes equal operators group from the left: "10 - 4 - 3" is 3, where recursing on
    // the right side would give 9.
    double sum() {
        double value = product();
        for (;;) {
            if (take('+')) {
                value += product();
            } else if (take('-')) {
                value -= product();
            } else {
                return value;
            }
        }
    }

    double product() {
        double value = unary();
        for (;;) {
            if (take('*')) {
                value *= unary();
            } else if (take('/')) {
                // Dividing by zero raises nothing here; evaluate turns down a final result that is
                // infinite or not a number.
                value /= unary();
            } else {
                return value;
            }
        }
    }

    double unary() {
        // Recursion allows stacked signs, and a sign binds tighter than the operators: "2 * --3"
        // is 6.
        if (take('-')) return -unary();
        if (take('+')) return unary();
        return primary();
    }

    double primary() {
        skipSpace();
        if (pos_ >= text_.size()) fail("the expression ends too early");
        const char c = text_[pos_];
        if (take('(')) {
            const double value = sum();
            if (!take(')')) fail("a \")\" is missing");
            return value;
        }
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') return number();
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') return nameOrCall();
        fail("unexpected \"" + std::string(1, c) + "\"");
    }

    double number() {
        double value = 0;
        // Reads the longest number it can, exponent included, and ignores the locale. For "2em" it
        // stops after the 2, and parseAll then rejects the "e".
        auto [end, ec] = std::from_chars(text_.data() + pos_, text_.data() + text_.size(), value);
        if (ec != std::errc{}) fail("cannot read a number");
        pos_ = static_cast<std::size_t>(end - text_.data());
        return value;
    }

    double nameOrCall() {
        const std::size_t start = pos_;
        while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_')) {
            ++pos_;
        }
        const std::string_view name = text_.substr(start, pos_ - start);
        // The parenthesis alone tells a call from a parameter, so a parameter named "min" can live
        // beside the function.
        if (!take('(')) {
            const auto found = params_.find(name);
            if (found == params_.end()) fail("unknown parameter \"" + std::string(name) + "\"");
            return found->second;
        }
        std::vector<double> args;
        // An empty argument list parses; call decides whether the function accepts it.
        if (!take(')')) {
            do {
                args.push_back(sum());
            } while (take(','));
            if (!take(')')) fail("a \")\" is missing after the arguments of " + std::string(name));
        }
        return call(name, args);
    }

    double call(std::string_view name, const std::vector<double>& args) const {
        // Angles are given in degrees: sin(30) is 0.5.
        constexpr double kRadians = std::numbers::pi / 180.0;
        const auto one = [&](auto f) {
            if (args.size() != 1) fail(std::string(name) + " takes one argument");
            return f(args[0]);
        };
        if (name == "sin") return one([&](double a) { return std::sin(a * kRadians); });
        if (name == "cos") return one([&](double a) { return std::cos(a * kRadians); });
        if (name == "abs") return one([](double a) { return std::abs(a); });
        if (name == "sqrt") return one([](double a) { return std::sqrt(a); });
        if (name == "min" || name == "max") {
            if (args.empty()) fail(std::string(name) + " needs an argument");
            double value = args[0];
            for (double a : args) value = name == "min" ? std::min(value, a) : std::max(value, a);
            return value;
        }
        fail("unknown function \"" + std::string(name) + "\"");
    }

    // The text and the parameters are borrowed, so both must outlive the parser; evaluate uses it
    // as a temporary within one statement.
    std::string_view text_;
    const Params& params_;
    std::size_t pos_ = 0;
};

}  // namespace

double evaluate(std::string_view expression, const Params& params) {
    const double value = Parser(expression, params).parseAll();
    if (!std::isfinite(value)) throw BakeError(fmt::format("in \"{}\": the result is not a finite number", expression));
    return value;
}

std::string formatNumber(double value) {
    // The fixed four decimals guarantee a dot, which stops the stripping of zeros: 100 goes from
    // "100.0000" to "100." and then "100", keeping its own zeros.
    std::string text = fmt::format("{:.4f}", value);
    while (text.back() == '0') text.pop_back();
    if (text.back() == '.') text.pop_back();
    // A tiny negative such as -0.00001 rounds to "-0.0000" and is stripped to "-0".
    if (text == "-0") text = "0";
    return text;
}

// Copies the text between expressions unchanged: "x={{ 2 * 3 }}mm" becomes "x=6mm". Inserted
// values are not scanned again, and a "}}" without an opening pair stays as it is.
std::string expandTemplate(std::string_view text, const Params& params) {
    std::string out;
    out.reserve(text.size());
    std::size_t pos = 0;
    for (;;) {
        const std::size_t open = text.find("{{", pos);
        if (open == std::string_view::npos) break;
        const std::size_t close = text.find("}}", open + 2);
        if (close == std::string_view::npos) throw BakeError(R"(a "{{" has no "}}")");
        out.append(text.substr(pos, open - pos));
        out += formatNumber(evaluate(text.substr(open + 2, close - open - 2), params));
        pos = close + 2;
    }
    out.append(text.substr(pos));
    return out;
}

}  // namespace quillomer::bake

#pragma once

#include <map>
#include <string>
#include <string_view>

namespace quillomer::bake {

using Params = std::map<std::string, double, std::less<>>;

// Evaluates one template expression: numbers, parameter names, + - * /, parentheses, unary minus, and the functions
// sin and cos (of degrees), min, max, abs and sqrt. Throws BakeError on a syntax error, an unknown name, or a result
// that is not a finite number; the message names the expression but not the file.
double evaluate(std::string_view expression, const Params& params);

// Replaces every {{ expression }} of a template by its value, written as a plain decimal number.
std::string expandTemplate(std::string_view text, const Params& params);

// At most four decimals, no trailing zeros, never "-0": the same value always gives the same text.
std::string formatNumber(double value);

}  // namespace quillomer::bake

/*
 * Turns doubles into display text and typed text into doubles. `fixed_text` does all correctly
 * rounded formatting and drops the sign from results that round to zero; `round_to_places` reads
 * its text back as a double. `fmt_num` shows whole numbers without decimals and others with at
 * most two places, trailing zeros trimmed, and `thousands_dot` groups a rounded whole with dots.
 * `parse_decimal_entry` checks a narrow grammar before handing the text to from_chars and returns
 * 0 for anything it does not accept.
 */
#include "model/number_text.h"

#include "model/ascii_digit.h"
#include "model/finite.h"
#include "model/white_space.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace proviantor {

namespace {

// Fixed-point text of the exact binary value, correctly rounded (exact ties to even).
std::string fixed_text(double value, int places) {
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, places);
    std::string text(buffer, result.ptr);
    // For example, -0.001 at two places gives "-0.00", which becomes "0.00"; "-0.50" keeps its
    // sign because it has a 5.
    if (text == "-0" || text.rfind("-0.", 0) == 0) {
        bool all_zero = text.find_first_not_of("-0.") == std::string::npos;
        if (all_zero) text.erase(0, 1);  // "-0.00" is just 0
    }
    return text;
}


// Reads a run of digits in which a single underscore may stand between two digits; appends
// the digits to `out` and returns how many digits were read.
std::size_t read_digits(std::string_view text, std::size_t& pos, std::string& out) {
    std::size_t count = 0;
    while (pos < text.size()) {
        if (is_ascii_digit(text[pos])) {
            out += text[pos++];
            ++count;
        } else if (text[pos] == '_' && count > 0 && pos + 1 < text.size() && is_ascii_digit(text[pos + 1])) {
            ++pos;
        } else {
            break;
        }
    }
    return count;
}

}  // namespace

double round_to_places(double value, int places) {
    // NaN and the infinities are returned unchanged.
    if (!std::isfinite(value)) return value;
    std::string text = fixed_text(value, places);
    double result = 0;
    std::from_chars(text.data(), text.data() + text.size(), result);
    return result;
}

// nearbyint rounds in the current rounding mode; in the default mode, round to nearest with ties
// to even, 2.5 gives 2 and 3.5 gives 4.
double round_half_even(double value) { return std::nearbyint(value); }

std::string fixed_decimals(double value, int places) { return fixed_text(held_finite(value), places); }

std::string whole_number_text(double value) {
    if (!std::isfinite(value)) return "0";
    // trunc cuts toward zero, so 2.7 gives "2" and -2.7 gives "-2".
    return fmt_num(std::trunc(value) + 0.0);  // + 0.0 turns -0 into 0
}

std::string fmt_num(std::optional<double> n) {
    if (!n) return "";
    const double v = held_finite(*n);
    if (v == std::trunc(v)) return fixed_text(v, 0);
    // For example, 2.5 gives "2.50", which is trimmed to "2.5"; 3.004 gives "3.00", then "3.",
    // then "3".
    std::string text = fixed_text(v, 2);
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    if (text == "-0") text = "0";
    return text;
}

double parse_decimal_entry(std::string_view raw) {
    std::string text(strip_white_space(raw));
    for (char& c : text)
        if (c == ',') c = '.';
    if (text.empty()) return 0;

    // sign, digits with at most one point (digits on one side suffice), optional exponent
    std::string number;
    std::size_t pos = 0;
    // A '+' is dropped rather than copied, because from_chars would reject it.
    if (text[pos] == '+' || text[pos] == '-') {
        if (text[pos] == '-') number += '-';
        ++pos;
    }
    std::size_t int_digits = read_digits(text, pos, number);
    std::size_t frac_digits = 0;
    if (pos < text.size() && text[pos] == '.') {
        number += '.';
        ++pos;
        frac_digits = read_digits(text, pos, number);
    }
    // A sign or point alone reads as 0, while ".5" and "5." are both accepted.
    if (int_digits + frac_digits == 0) return 0;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        number += 'e';
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) number += text[pos++];
        // An 'e' with no digits after it, as in "1e", makes the whole entry 0.
        if (read_digits(text, pos, number) == 0) return 0;
    }
    // Any leftover text rejects the whole entry, so "12kg" gives 0.
    if (pos != text.size()) return 0;

    double value = 0;
    auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // Underflow reads as zero; overflow is a number too large to hold.
        return 0;
    }
    if (result.ec != std::errc() || !std::isfinite(value)) return 0;
    return value;
}

std::string thousands_dot(double kcal) {
    // The value is rounded half to even first, so 4100.5 gives "4100". Dots are then placed by
    // counting digits from the right: 1234567 becomes "1.234.567".
    std::string digits = fixed_text(round_half_even(held_finite(kcal)), 0);
    std::string sign;
    if (!digits.empty() && digits[0] == '-') {
        sign = "-";
        digits.erase(0, 1);
    }
    std::string out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out += '.';
        out += digits[i];
    }
    return sign + out;
}

}  // namespace proviantor

/*
 * Writes ordered JSON values as indented text. A `Writer` appends into one string and recurses
 * through objects and arrays at two spaces per level. Reals go through `append_real`, and big
 * whole numbers, which are held as binary values, are written as their digits. `to_json_text`
 * writes a whole value from level 0, and `member_value_text` writes one value at level 1 so that
 * it fits inside an object. `object_json_text` writes only the object's frame and takes each
 * member's value text from the caller, which lets texts that were already written be reused. A
 * relaxed atomic keeps the length of the last whole text so that the next write can reserve about
 * that much.
 */
#include "model/json_text.h"

#include "model/json_reader.h"

#include <array>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string_view>

namespace proviantor {

namespace {

// The bytes that a JSON string cannot hold as they are: quote, backslash and control characters.
constexpr std::array<bool, 256> ESCAPED = [] {
    std::array<bool, 256> escaped{};
    for (int c = 0; c < 0x20; ++c) escaped[static_cast<std::size_t>(c)] = true;
    escaped['"'] = escaped['\\'] = true;
    return escaped;
}();

// Characters that need no escape are copied a run at a time, so a text without quotes, backslashes
// or control bytes costs one append. Bytes from 0x80 up are never escaped, so UTF-8 passes through
// unchanged.
void append_quoted(std::string& out, std::string_view text) {
    out += '"';
    const char* run = text.data();  // where the run of characters that need no escape began
    const char* const end = run + text.size();
    for (const char* p = run; p != end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (!ESCAPED[c]) continue;
        // Flushes the run before the escaped byte; the next run starts just after it.
        out.append(run, p);
        run = p + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        }
        }
    }
    out.append(run, end);
    out += '"';
}

template <typename Int>
void append_integer(std::string& out, Int value) {
    char buffer[32];
    // Any 64-bit integer needs at most 20 characters with its sign, so the buffer is always large
    // enough.
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

// A state is written again and again at about the same length: room for the last text and a
// little more spares the copies of a growing string.
std::atomic<std::size_t> last_length{0};

struct Writer {
    std::string& out;
    std::string_view newline;

    void indent(int level) { out.append(static_cast<std::size_t>(level) * 2, ' '); }

    // An object whose members' values `write_value(position, value)` writes.
    template <class WriteValue>
    void object(const nlohmann::ordered_json& v, int level, const WriteValue& write_value) {
        if (v.empty()) {
            out += "{}";
            return;
        }
        out += '{';
        std::size_t position = 0;
        // `position` counts members from 0 and is passed on, so that `object_json_text` can find
        // each member's value text by position.
        for (auto it = v.begin(); it != v.end(); ++it, ++position) {
            if (position) out += ',';
            out += newline;
            indent(level + 1);
            append_quoted(out, it.key());
            out += ": ";
            // The value starts on the key's line after ": ", and its own inner lines indent from
            // level + 1.
            write_value(position, it.value());
        }
        out += newline;
        indent(level);
        out += '}';
    }

    // Iterative over nesting depth would be safer still, but parse_json_text refuses deep input,
    // so recursion here is bounded by what a state can hold.
    void value(const nlohmann::ordered_json& v, int level) {
        using T = nlohmann::ordered_json::value_t;
        switch (v.type()) {
        case T::object:
            // Each member's value is one level deeper than the object, so nested members line up
            // two spaces further in.
            object(v, level, [&](std::size_t, const nlohmann::ordered_json& member) { value(member, level + 1); });
            return;
        case T::array:
            if (v.empty()) { out += "[]"; return; }
            out += '[';
            for (std::size_t i = 0; i < v.size(); ++i) {
                if (i) out += ',';
                out += newline;
                indent(level + 1);
                value(v[i], level + 1);
            }
            out += newline;
            indent(level);
            out += ']';
            return;
        case T::string: append_quoted(out, v.get_ref<const std::string&>()); return;
        case T::boolean: out += v.get<bool>() ? "true" : "false"; return;
        case T::number_integer: append_integer(out, v.get<std::int64_t>()); return;
        case T::number_unsigned: append_integer(out, v.get<std::uint64_t>()); return;
        case T::number_float: append_real(out, v.get<double>()); return;
        case T::binary:
            // Only a big whole number yields digits here; any other binary value is written as
            // null.
            if (const auto digits = big_whole_digits(v)) {
                out += *digits;
                return;
            }
            out += "null";
            return;
        case T::null:
        case T::discarded: out += "null"; return;
        }
    }
};

}  // namespace

std::string real_text(double value) {
    std::string out;
    append_real(out, value);
    return out;
}

void append_real(std::string& out, double value) {
    if (!std::isfinite(value)) {  // never reaches a file as Infinity or NaN
        out += "null";
        return;
    }
    // A whole number below 1e16 is its digits and ".0" (most amounts are); -0.0 keeps its sign below.
    if (value == std::trunc(value) && std::fabs(value) < 1e16 && !(value == 0 && std::signbit(value))) {
        append_integer(out, static_cast<std::int64_t>(value));
        out += ".0";
        return;
    }
    // Shortest round-trip digits, then laid out as fixed or exponent form.
    char buffer[64];
    // Scientific form with no precision gives the shortest digits that read back to the same
    // double, for example "1e-05" or "1.5e+16".
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(result.ptr - buffer));
    std::size_t e = sci.find('e');
    std::string_view mantissa = sci.substr(0, e);
    int exponent = 0;
    // A '+' after the 'e' is skipped because from_chars does not accept a leading plus; "1.5e+16"
    // gives an exponent of 16.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exponent);

    if (!mantissa.empty() && mantissa.front() == '-') {
        out += '-';
        mantissa.remove_prefix(1);
    }
    char digit_buffer[32];  // the mantissa's digits without the point: at most 17
    std::size_t digit_count = 0;
    for (char c : mantissa)
        if (c != '.') digit_buffer[digit_count++] = c;
    const std::string_view digits(digit_buffer, digit_count);

    // Exponent form applies below 1e-4 or from 1e16 up. For 1.5e16 the digits are "15" with
    // exponent 16, giving "1.5e+16". %02d keeps at least two exponent digits, so 1e-5 is written
    // as "1e-05".
    if (exponent < -4 || exponent >= 16) {
        out += digits[0];
        if (digits.size() > 1) {
            out += '.';
            out += digits.substr(1);
        }
        char exp_text[16];
        std::snprintf(exp_text, sizeof exp_text, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
        out += exp_text;
    } else if (exponent < 0) {
        // For 0.0001 the digits are "1" with exponent -4, giving "0." followed by three zeros and
        // then "1".
        out += "0.";
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += digits;
    } else {
        // For 12.5 the digits are "125" with exponent 1, so int_len is 2 and the result is "12.5".
        // For -0.0 the digits are "0" with exponent 0, so the first branch gives "-0.0".
        std::size_t int_len = static_cast<std::size_t>(exponent) + 1;
        if (digits.size() <= int_len) {
            out += digits;
            out.append(int_len - digits.size(), '0');
            out += ".0";
        } else {
            out += digits.substr(0, int_len);
            out += '.';
            out += digits.substr(int_len);
        }
    }
}

std::string to_json_text(const nlohmann::ordered_json& value, const char* newline) {
    std::string out;
    // Reserves 9/8 of the last text's length; the first call reserves nothing.
    out.reserve(last_length.load(std::memory_order_relaxed) * 9 / 8);
    Writer{out, newline}.value(value, 0);
    // Relaxed order is enough because the value is only a size hint: a concurrent write that
    // replaces it changes no output.
    last_length.store(out.size(), std::memory_order_relaxed);
    return out;
}

std::string member_value_text(const nlohmann::ordered_json& value, const char* newline) {
    std::string out;
    // Level 1 gives the same indentation that `to_json_text` uses for a member's value inside a
    // top-level object.
    Writer{out, newline}.value(value, 1);
    return out;
}

std::string object_json_text(
    const nlohmann::ordered_json& object,
    const std::function<const std::string&(std::size_t, const nlohmann::ordered_json&)>& value_text,
    const char* newline) {
    // A non-object is written whole, and `value_text` is never called.
    if (!object.is_object()) return to_json_text(object, newline);
    std::string out;
    out.reserve(last_length.load(std::memory_order_relaxed) * 9 / 8);
    Writer{out, newline}.object(object, 0, [&](std::size_t position, const nlohmann::ordered_json& member) {
        // The caller's text is appended verbatim, so the result matches `to_json_text` only if
        // that text is what `member_value_text` would give for the member.
        out += value_text(position, member);
    });
    last_length.store(out.size(), std::memory_order_relaxed);
    return out;
}

}  // namespace proviantor

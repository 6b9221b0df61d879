#pragma once
// The exact text form of the state and export files: two-blank indent, {} and [] when empty,
// letters written as they are, shortest round-trip reals with ".0" on whole ones.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <string>

namespace proviantor {

#ifdef _WIN32
inline constexpr const char* NATIVE_NEWLINE = "\r\n";
#else
inline constexpr const char* NATIVE_NEWLINE = "\n";
#endif

std::string to_json_text(const nlohmann::ordered_json& value, const char* newline = NATIVE_NEWLINE);

// The text of one member's value inside an object written by to_json_text (indented as a member).
std::string member_value_text(const nlohmann::ordered_json& value, const char* newline = NATIVE_NEWLINE);
// The text that to_json_text gives for `object`, with the text of each member's value from
// `value_text(position, value)`, as member_value_text would give it.
std::string object_json_text(
    const nlohmann::ordered_json& object,
    const std::function<const std::string&(std::size_t, const nlohmann::ordered_json&)>& value_text,
    const char* newline = NATIVE_NEWLINE);

// One real in the file's form: 2500.0, 0.0001, 1e-05, 1.5e+16.
std::string real_text(double value);
// The same, appended to `out`.
void append_real(std::string& out, double value);

}  // namespace proviantor

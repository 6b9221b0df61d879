#pragma once
// The exact text form of the state and export files: two-blank indent, {} and [] when empty,
// letters written as they are, shortest round-trip reals with ".0" on whole ones.

#include <nlohmann/json.hpp>

#include <string>

namespace proviantor {

#ifdef _WIN32
inline constexpr const char* NATIVE_NEWLINE = "\r\n";
#else
inline constexpr const char* NATIVE_NEWLINE = "\n";
#endif

std::string to_json_text(const nlohmann::ordered_json& value, const char* newline = NATIVE_NEWLINE);

// One real in the file's form: 2500.0, 0.0001, 1e-05, 1.5e+16.
std::string real_text(double value);
// The same, appended to `out`.
void append_real(std::string& out, double value);

}  // namespace proviantor

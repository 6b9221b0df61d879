#pragma once
// Digits as the file's and the entries' number texts write them: ASCII 0 to 9 only, whatever the
// locale says.

namespace proviantor {

constexpr bool is_ascii_digit(char c) { return c >= '0' && c <= '9'; }

}  // namespace proviantor

#pragma once
// Reading JSON text into the in-memory value. Whole and real numbers stay apart and members keep
// their order; a whole number too large for 64 bits keeps its decimal text (a "big whole"), so
// that it is written back exactly as it stood. Reading takes time in proportion to the text: a
// new member of a large object is found without a scan over the members before it.

#include <nlohmann/json.hpp>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace proviantor {

// Where and why JSON text could not be read. Line and column count from 1; the column counts
// characters, the way an editor shows them.
struct JsonSyntaxError {
    std::size_t line = 1;
    std::size_t column = 1;
    bool bad_utf8 = false;  // a byte sequence that is no UTF-8 text
    bool too_deep = false;  // lists and objects nested deeper than any state (no place is known)
};

// The value of the text, or nothing (and, given `error`, where it broke) when the text is no JSON or
// nests deeper than any state, which keeps every recursive walk over a value safe.
std::optional<nlohmann::ordered_json> read_json(std::string_view text, JsonSyntaxError* error = nullptr);

// A big whole number from its decimal digits (an optional '-' and digits).
nlohmann::ordered_json big_whole_json(std::string_view digits);
// The digits of a big whole number, or nothing for any other value.
std::optional<std::string_view> big_whole_digits(const nlohmann::ordered_json& value);

}  // namespace proviantor

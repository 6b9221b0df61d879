#pragma once
// Checks the program's JSON reader against the JSON library's own reader: both must accept the same
// texts and read the same values, kinds of number included. Where they may differ by design, the
// program's reading is checked on its own terms: a whole number beyond 64 bits keeps its digits
// (the library reads a real), so does a whole -0 (the library reads 0), nesting deeper than any state is refused (the library reads it), and
// so is a NUL byte outside a string (the library takes it for the end of the text).

#include "model/json_reader.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

namespace proviantor::test_support {

// Nothing when `ours` is what the library read as `theirs`, else what differs.
inline std::optional<std::string> value_difference(const nlohmann::ordered_json& ours,
                                                   const nlohmann::ordered_json& theirs) {
    if (const auto digits = big_whole_digits(ours)) {
        double expected = 0;
        std::from_chars(digits->data(), digits->data() + digits->size(), expected);
        if (theirs.is_number_float() && theirs.get<double>() == expected) return std::nullopt;
        if (*digits == "-0" && theirs.is_number_integer() && theirs == 0) return std::nullopt;  // the library drops the sign
        return "big whole " + std::string(*digits) + " read by the library as " + theirs.dump();
    }
    if (ours.type() != theirs.type()) return "kind differs: " + ours.dump() + " against " + theirs.dump();
    if (ours.is_object()) {
        if (ours.size() != theirs.size()) return "members differ in number";
        for (auto a = ours.begin(), b = theirs.begin(); a != ours.end(); ++a, ++b) {
            if (a.key() != b.key()) return "member " + a.key() + " against " + b.key();
            if (auto difference = value_difference(a.value(), b.value())) return difference;
        }
        return std::nullopt;
    }
    if (ours.is_array()) {
        if (ours.size() != theirs.size()) return "items differ in number";
        for (std::size_t i = 0; i < ours.size(); ++i)
            if (auto difference = value_difference(ours[i], theirs[i])) return difference;
        return std::nullopt;
    }
    if (ours.is_number_float() && std::signbit(ours.get<double>()) != std::signbit(theirs.get<double>()))
        return "sign of zero differs";
    if (ours != theirs) return ours.dump() + " against " + theirs.dump();
    return std::nullopt;
}

// Nothing when the program's reader and the library's agree on `text`, else how they differ.
inline std::optional<std::string> differs_from_library(std::string_view text) {
    JsonSyntaxError error;
    const std::optional<nlohmann::ordered_json> ours = read_json(text, &error);
    if (!ours && (error.too_deep || text.find('\0') != std::string_view::npos)) return std::nullopt;
    const nlohmann::ordered_json theirs = nlohmann::ordered_json::parse(text.begin(), text.end(), nullptr, false);
    if (ours.has_value() != !theirs.is_discarded())
        return ours ? std::string("read, but the library refuses it") : std::string("refused, but the library reads it");
    if (!ours) return std::nullopt;
    return value_difference(*ours, theirs);
}

}  // namespace proviantor::test_support

#pragma once
// Reads JSON text into an ordered value in time that grows with the text: the library's own
// reader finds each new member of an object by a scan over the members before it, which grows
// with the square of a map's size. The value is the same as the library's: member order kept,
// whole numbers apart from reals, and of a member that appears twice the first position with
// the last value.

#include <nlohmann/json.hpp>

#include <optional>
#include <string>

namespace proviantor {

// Nothing when the text is not valid JSON.
std::optional<nlohmann::ordered_json> read_ordered_json(const std::string& text);

}  // namespace proviantor

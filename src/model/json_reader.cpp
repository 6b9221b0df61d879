#include "json_reader.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace proviantor {

using Json = nlohmann::ordered_json;
using MemberVector = Json::object_t::Container;  // an ordered object is a vector of (key, value)

namespace {

// JSON text never yields a binary value, so one of this subtype can only be a big whole number.
constexpr std::uint64_t BIG_WHOLE_SUBTYPE = 0x57;  // 'W'

// Deeper nesting than this is no state of ours; refusing it keeps every recursive walk safe.
constexpr std::size_t MAX_DEPTH = 512;

bool is_whole_text(std::string_view text) {
    if (text.starts_with('-')) text.remove_prefix(1);
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Builds the value from the parser's events, as the library's own reader does, except that a whole
// number that reaches the parser as a real (it did not fit 64 bits) keeps its text.
class ValueBuilder final : public nlohmann::json_sax<Json> {
public:
    explicit ValueBuilder(Json& root) : root_(root) {}

    bool null() override { return put(Json(nullptr)); }
    bool boolean(bool value) override { return put(Json(value)); }
    bool number_integer(number_integer_t value) override { return put(Json(value)); }
    bool number_unsigned(number_unsigned_t value) override { return put(Json(value)); }
    bool number_float(number_float_t value, const string_t& text) override {
        return put(is_whole_text(text) ? big_whole_json(text) : Json(value));
    }
    bool string(string_t& value) override { return put(Json(std::move(value))); }
    bool binary(binary_t&) override { return false; }  // not part of JSON text
    bool start_object(std::size_t) override { return open(Json::object()); }
    // A repeated key keeps its first place and takes the last value. Small objects are scanned;
    // a larger one keeps an index of its keys, so that reading stays linear in the text.
    bool key(string_t& name) override {
        Open& open = open_.back();
        auto& members = static_cast<MemberVector&>(open.value->get_ref<Json::object_t&>());
        constexpr std::size_t SCAN_LIMIT = 32;
        constexpr std::size_t FIRST_ROOM = 12;  // a food has about ten members; a scan beats a hash there
        if (open.index.empty() && members.size() < SCAN_LIMIT) {
            for (auto& member : members)
                if (member.first == name) return at(member.second);
        } else {
            if (open.index.empty())
                for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
            if (auto found = open.index.find(name); found != open.index.end()) return at(members[found->second].second);
            open.index.emplace(name, members.size());
        }
        // Room for a food's members at once, rather than growing one by one.
        if (members.empty()) members.reserve(FIRST_ROOM);
        members.emplace_back(std::move(name), nullptr);
        return at(members.back().second);
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(Json::array()); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) override {
        error_position = position;
        bad_utf8 = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
        return false;
    }

    std::size_t error_position = 0;
    bool bad_utf8 = false;
    bool too_deep = false;

private:
    struct Open {
        Json* value;                                         // an object or a list being read
        std::unordered_map<std::string, std::size_t> index;  // key -> position, for large objects
    };

    bool at(Json& member) {
        member_ = &member;
        return true;
    }
    Json* place(Json value) {
        if (open_.empty()) {
            root_ = std::move(value);
            return &root_;
        }
        Json& container = *open_.back().value;
        if (container.is_array()) {
            container.push_back(std::move(value));
            return &container.back();
        }
        *member_ = std::move(value);
        return member_;
    }
    bool put(Json value) {
        place(std::move(value));
        return true;
    }
    bool open(Json container) {
        if (open_.size() >= MAX_DEPTH) {
            too_deep = true;
            return false;
        }
        open_.push_back({place(std::move(container)), {}});
        return true;
    }
    bool close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::vector<Open> open_;   // the objects and lists being read, innermost last
    Json* member_ = nullptr;   // the member whose key was read last
};

// Line and column of the character at which the parser stopped: the last of the `position`
// characters it read (one more than the text holds when the text ended too early).
JsonSyntaxError locate(std::string_view text, std::size_t position) {
    JsonSyntaxError where;
    std::size_t line_start = 0;
    for (std::size_t i = 0; i + 1 < position && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++where.line;
            line_start = i + 1;
        }
    }
    // Characters, not bytes: continuation bytes of UTF-8 do not count.
    std::size_t column = 0;
    for (std::size_t i = line_start; i < position; ++i)
        if (i >= text.size() || (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    where.column = std::max<std::size_t>(column, 1);
    return where;
}

}  // namespace

Json big_whole_json(std::string_view digits) {
    return Json::binary(std::vector<std::uint8_t>(digits.begin(), digits.end()), BIG_WHOLE_SUBTYPE);
}

std::optional<std::string_view> big_whole_digits(const Json& value) {
    if (!value.is_binary()) return std::nullopt;
    const auto& bytes = value.get_binary();
    if (!bytes.has_subtype() || bytes.subtype() != BIG_WHOLE_SUBTYPE) return std::nullopt;
    return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::optional<Json> read_json(std::string_view text, JsonSyntaxError* error) {
    Json value;
    ValueBuilder builder(value);
    if (Json::sax_parse(text.begin(), text.end(), &builder)) return value;
    if (error) {
        *error = locate(text, builder.error_position);
        error->bad_utf8 = builder.bad_utf8;
        error->too_deep = builder.too_deep;
    }
    return std::nullopt;
}

}  // namespace proviantor

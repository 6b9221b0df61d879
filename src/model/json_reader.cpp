#include "model/json_reader.h"

#include "model/text_map.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace proviantor {

using Json = nlohmann::ordered_json;
using MemberVector = Json::object_t::Container;  // an ordered object is a vector of (key, value)

namespace {

// JSON text never yields a binary value, so one of this subtype can only be a big whole number.
constexpr std::uint64_t BIG_WHOLE_SUBTYPE = 0x57;  // 'W'

// Deeper nesting than this is no state of ours; refusing it keeps every recursive walk safe.
constexpr std::size_t MAX_DEPTH = 512;

// Objects up to this size find a repeated key by a scan; a larger one keeps an index of its keys.
constexpr std::size_t SCAN_LIMIT = 32;

// Builds the value from the JSON library's parser (RFC 8259, strict UTF-8, an optional byte order
// mark), with the state file's rules for what it keeps: a repeated key keeps its first place and
// takes the last value; a whole number too large for 64 bits, and a whole -0, keep their digits;
// nesting deeper than MAX_DEPTH is refused.
class Builder {
public:
    using Pending = std::vector<std::pair<std::string, Json>>;

    bool null() { return put(Json(nullptr)); }
    bool boolean(bool value) { return put(Json(value)); }
    // Negative whole numbers are signed, the others unsigned: a signed 0 was written "-0".
    bool number_integer(std::int64_t value) { return put(value == 0 ? big_whole_json("-0") : Json(value)); }
    bool number_unsigned(std::uint64_t value) { return put(Json(value)); }
    bool number_float(double value, const std::string& text) {
        // A whole number beyond 64 bits comes as a real: its digits are kept instead.
        if (text.find_first_of(".eE") == std::string::npos) return put(big_whole_json(text));
        return put(Json(value));
    }
    bool string(std::string& value) { return put(Json(std::move(value))); }
    bool binary(Json::binary_t&) { return false; }  // no JSON text has one

    bool start_object(std::size_t) { return open(true); }
    bool key(std::string& key) {
        key_ = std::move(key);
        return true;
    }
    bool end_object() {
        Frame frame = std::move(frames_.back());
        frames_.pop_back();
        Json object = Json::object();
        // Into the object once, at its exact size: there a key is const, so a growing object
        // would copy every member each time its vector moves.
        auto& members = static_cast<MemberVector&>(object.get_ref<Json::object_t&>());
        members.reserve(pending_.size() - frame.first);
        for (auto it = pending_.begin() + static_cast<std::ptrdiff_t>(frame.first); it != pending_.end(); ++it)
            members.emplace_back(std::move(it->first), std::move(it->second));
        pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(frame.first), pending_.end());
        key_ = std::move(frame.key);
        return put(std::move(object));
    }
    bool start_array(std::size_t) { return open(false); }
    bool end_array() {
        Json array = std::move(frames_.back().array);
        key_ = std::move(frames_.back().key);
        frames_.pop_back();
        return put(std::move(array));
    }

    bool parse_error(std::size_t position, const std::string& token, const nlohmann::detail::exception& error) {
        // The library counts the bytes it read, the one that broke the text included; a number out
        // of the range of a double breaks at its first byte.
        error_at = error.id == 406 ? position - std::min(position, token.size()) : std::max<std::size_t>(position, 1) - 1;
        bad_utf8 = std::string_view(error.what()).find("UTF-8") != std::string_view::npos;
        return false;
    }

    Json root;
    std::size_t error_at = 0;
    bool bad_utf8 = false;
    bool too_deep = false;

private:
    struct Frame {
        bool object;
        std::size_t first = 0;        // an object's members in pending_
        TextMap<std::size_t> index;  // its keys and their places, once it has grown large
        Json array;
        std::string key;  // its own key in the object around it
    };

    bool open(bool object) {
        if (frames_.size() >= MAX_DEPTH) {
            too_deep = true;
            return false;
        }
        frames_.push_back(Frame{object, pending_.size(), {}, object ? Json() : Json::array(), std::move(key_)});
        return true;
    }

    bool put(Json value) {
        if (frames_.empty()) {
            root = std::move(value);
        } else if (!frames_.back().object) {
            frames_.back().array.push_back(std::move(value));
        } else {
            add_member(frames_.back(), std::move(value));
        }
        return true;
    }

    // A key read before keeps its place and takes the new value. Small objects are scanned, a
    // large one is indexed.
    void add_member(Frame& frame, Json&& value) {
        const std::size_t count = pending_.size() - frame.first;
        if (count < SCAN_LIMIT) {
            for (std::size_t i = frame.first; i < pending_.size(); ++i) {
                if (pending_[i].first == key_) {
                    pending_[i].second = std::move(value);
                    return;
                }
            }
            pending_.emplace_back(std::move(key_), std::move(value));
            return;
        }
        if (frame.index.empty())
            for (std::size_t i = 0; i < count; ++i) frame.index.try_emplace(pending_[frame.first + i].first, i);
        const auto [found, added] = frame.index.try_emplace(key_, count);
        if (!added) {
            pending_[frame.first + found->second].second = std::move(value);
            return;
        }
        pending_.emplace_back(std::move(key_), std::move(value));
    }

    std::vector<Frame> frames_;  // the lists and objects being read, the innermost last
    Pending pending_;            // the members of the objects being read
    std::string key_;            // the key of the member whose value comes next
};

// Line and column of the byte at `offset` (the end of the text when it is the text's size).
// The column counts characters, the way an editor shows them: UTF-8 continuation bytes do not count.
JsonSyntaxError locate(std::string_view text, std::size_t offset) {
    JsonSyntaxError where;
    offset = std::min(offset, text.size());
    std::size_t line_start = 0;
    for (std::size_t i = 0; i < offset; ++i) {
        if (text[i] == '\n') {
            ++where.line;
            line_start = i + 1;
        }
    }
    std::size_t column = 1;
    for (std::size_t i = line_start; i < offset; ++i)
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) ++column;
    where.column = column;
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
    // The library takes a NUL byte for the end of the text; in JSON text it is a fault wherever
    // it stands, so the text up to it is read and a NUL after a whole value is the fault.
    const std::size_t nul = std::min(text.find('\0'), text.size());
    Builder builder;
    if (Json::sax_parse(text.substr(0, nul), &builder)) {
        if (nul == text.size()) return std::move(builder.root);
        builder.error_at = nul;
    }
    if (error) {
        *error = locate(text, builder.error_at);
        error->bad_utf8 = builder.bad_utf8;
        error->too_deep = builder.too_deep;
    }
    return std::nullopt;
}

}  // namespace proviantor

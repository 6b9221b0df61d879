#include "json_reader.h"

#include "ascii_digit.h"
#include "position_index.h"
#include "utf8.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace proviantor {

using Json = nlohmann::ordered_json;
using MemberVector = Json::object_t::Container;  // an ordered object is a vector of (key, value)

namespace {

// JSON text never yields a binary value, so one of this subtype can only be a big whole number.
constexpr std::uint64_t BIG_WHOLE_SUBTYPE = 0x57;  // 'W'

// The bytes that stand for themselves in a JSON string: printable ASCII but quote and backslash.
constexpr std::array<bool, 256> PLAIN_BYTES = [] {
    std::array<bool, 256> plain{};
    for (int b = 0x20; b < 0x80; ++b) plain[static_cast<std::size_t>(b)] = b != '"' && b != '\\';
    return plain;
}();

// The white space that JSON allows between its tokens.
constexpr std::array<bool, 256> SPACE_BYTES = [] {
    std::array<bool, 256> space{};
    for (unsigned char c : {' ', '\n', '\r', '\t'}) space[c] = true;
    return space;
}();

// Deeper nesting than this is no state of ours; refusing it keeps every recursive walk safe.
constexpr std::size_t MAX_DEPTH = 512;

// Objects up to this size find a repeated key by a scan; a larger one keeps an index of its keys.
constexpr std::size_t SCAN_LIMIT = 32;

// Reads JSON text (RFC 8259, strict UTF-8, an optional byte order mark) straight into the value.
// A repeated key keeps its first place and takes the last value; a whole number too large for 64
// bits keeps its digits; a number beyond the range of a double is an error, as is nesting deeper
// than MAX_DEPTH. On an error, `error_at` is the offset of the first byte that cannot belong to
// JSON text there (the text's size when it ended too early).
class Reader {
public:
    explicit Reader(std::string_view text) : begin_(text.data()), p_(text.data()), end_(text.data() + text.size()) {}

    bool read(Json& root) {
        if (end_ - p_ >= 3 && std::string_view(p_, 3) == "\xEF\xBB\xBF") p_ += 3;
        skip_space();
        if (!value(root, 0)) return false;
        skip_space();
        return p_ == end_ || fail(p_);
    }

    std::size_t error_at = 0;
    bool bad_utf8 = false;
    bool too_deep = false;

private:
    bool fail(const char* at) {
        error_at = static_cast<std::size_t>(at - begin_);
        return false;
    }
    bool at_end() const { return p_ == end_; }
    unsigned char byte() const { return static_cast<unsigned char>(*p_); }

    void skip_space() {
        while (p_ != end_ && SPACE_BYTES[byte()]) ++p_;
    }

    bool value(Json& out, std::size_t depth) {
        if (at_end()) return fail(p_);
        switch (*p_) {
        case '{': return object(out, depth);
        case '[': return array(out, depth);
        case '"': {
            std::string text;
            if (!string(text)) return false;
            out = std::move(text);
            return true;
        }
        case 't': return literal("true", out, Json(true));
        case 'f': return literal("false", out, Json(false));
        case 'n': return literal("null", out, Json(nullptr));
        default:
            if (*p_ == '-' || is_ascii_digit(*p_)) return number(out);
            return fail(p_);
        }
    }

    bool literal(std::string_view word, Json& out, Json meaning) {
        for (char c : word) {
            if (at_end() || *p_ != c) return fail(p_);
            ++p_;
        }
        out = std::move(meaning);
        return true;
    }

    bool object(Json& out, std::size_t depth) {
        if (depth >= MAX_DEPTH) {
            too_deep = true;
            return fail(p_);
        }
        ++p_;  // {
        const std::size_t first = pending_.size();
        PositionIndex index;  // the keys of this object once it has grown large
        skip_space();
        if (!at_end() && *p_ == '}') {
            ++p_;
            out = Json::object();
            return true;
        }
        for (;;) {
            if (at_end() || *p_ != '"') return fail(p_);
            std::string key;
            if (!string(key)) return false;
            skip_space();
            if (at_end() || *p_ != ':') return fail(p_);
            ++p_;
            skip_space();
            Json item;
            if (!value(item, depth + 1)) return false;
            add_member(first, index, std::move(key), std::move(item));
            skip_space();
            if (at_end()) return fail(p_);
            if (*p_ == '}') {
                ++p_;
                out = Json::object();
                auto& members = static_cast<MemberVector&>(out.get_ref<Json::object_t&>());
                members.reserve(pending_.size() - first);
                for (auto it = pending_.begin() + static_cast<std::ptrdiff_t>(first); it != pending_.end(); ++it)
                    members.emplace_back(std::move(it->first), std::move(it->second));
                pending_.erase(pending_.begin() + static_cast<std::ptrdiff_t>(first), pending_.end());
                return true;
            }
            if (*p_ != ',') return fail(p_);
            ++p_;
            skip_space();
        }
    }

    // Adds a member to the object whose members start at `first` in `pending_`: a key read before
    // keeps its place and takes the new value. Small objects are scanned, a large one is indexed.
    void add_member(std::size_t first, PositionIndex& index, std::string&& key, Json&& item) {
        const std::size_t count = pending_.size() - first;
        if (count < SCAN_LIMIT) {
            for (std::size_t i = first; i < pending_.size(); ++i) {
                if (pending_[i].first == key) {
                    pending_[i].second = std::move(item);
                    return;
                }
            }
            pending_.emplace_back(std::move(key), std::move(item));
            return;
        }
        const auto key_at = [this, first](std::size_t position) -> std::string_view {
            return pending_[first + position].first;
        };
        if (index.empty())
            for (std::size_t i = 0; i < count; ++i) index.insert(i, key_at);
        pending_.emplace_back(std::move(key), std::move(item));
        if (const std::size_t found = index.insert(count, key_at); found != PositionIndex::npos) {
            pending_[first + found].second = std::move(pending_.back().second);
            pending_.pop_back();
        }
    }

    bool array(Json& out, std::size_t depth) {
        if (depth >= MAX_DEPTH) {
            too_deep = true;
            return fail(p_);
        }
        ++p_;  // [
        out = Json::array();
        auto& items = out.get_ref<Json::array_t&>();
        skip_space();
        if (!at_end() && *p_ == ']') {
            ++p_;
            return true;
        }
        for (;;) {
            items.emplace_back();
            if (!value(items.back(), depth + 1)) return false;
            skip_space();
            if (at_end()) return fail(p_);
            if (*p_ == ']') {
                ++p_;
                return true;
            }
            if (*p_ != ',') return fail(p_);
            ++p_;
            skip_space();
        }
    }

    bool string(std::string& out) {
        ++p_;  // "
        for (;;) {
            const char* run = p_;  // characters that stand for themselves are copied in runs
            while (p_ != end_ && PLAIN_BYTES[byte()]) ++p_;
            out.append(run, p_);
            if (at_end()) return fail(p_);
            if (*p_ == '"') {
                ++p_;
                return true;
            }
            if (*p_ == '\\') {
                if (!escape(out)) return false;
            } else if (byte() < 0x20) {
                return fail(p_);  // a control character must be escaped
            } else if (!utf8_sequence(out)) {
                bad_utf8 = true;
                return false;
            }
        }
    }

    // One multi-byte UTF-8 sequence, checked as RFC 3629 has it: no overlong forms, no
    // surrogates, nothing beyond U+10FFFF.
    bool utf8_sequence(std::string& out) {
        const unsigned char lead = byte();
        unsigned char low = 0x80, high = 0xBF;  // the range of the second byte
        std::size_t length = 0;
        if (lead >= 0xC2 && lead <= 0xDF) length = 2;
        else if (lead >= 0xE0 && lead <= 0xEF) length = 3;
        else if (lead >= 0xF0 && lead <= 0xF4) length = 4;
        else return fail(p_);
        if (lead == 0xE0) low = 0xA0;
        if (lead == 0xED) high = 0x9F;
        if (lead == 0xF0) low = 0x90;
        if (lead == 0xF4) high = 0x8F;
        const char* start = p_++;
        for (std::size_t i = 1; i < length; ++i, ++p_) {
            if (at_end() || byte() < low || byte() > high) return fail(p_);
            low = 0x80;
            high = 0xBF;
        }
        out.append(start, p_);
        return true;
    }

    bool escape(std::string& out) {
        ++p_;  // backslash
        if (at_end()) return fail(p_);
        const char kind = *p_++;
        switch (kind) {
        case '"': out += '"'; return true;
        case '\\': out += '\\'; return true;
        case '/': out += '/'; return true;
        case 'b': out += '\b'; return true;
        case 'f': out += '\f'; return true;
        case 'n': out += '\n'; return true;
        case 'r': out += '\r'; return true;
        case 't': out += '\t'; return true;
        case 'u': break;
        default: return fail(p_ - 1);
        }
        char32_t cp = 0;
        if (!hex4(cp)) return false;
        if (cp >= 0xDC00 && cp <= 0xDFFF) return fail(p_ - 1);  // a low surrogate on its own
        if (cp >= 0xD800 && cp <= 0xDBFF) {                     // must be followed by its low half
            if (at_end() || *p_ != '\\') return fail(p_);
            ++p_;
            if (at_end() || *p_ != 'u') return fail(p_);
            ++p_;
            char32_t low = 0;
            if (!hex4(low)) return false;
            if (low < 0xDC00 || low > 0xDFFF) return fail(p_ - 1);
            cp = 0x10000 + ((cp - 0xD800) << 10) + (low - 0xDC00);
        }
        append_utf8(cp, out);
        return true;
    }

    bool hex4(char32_t& cp) {
        for (int i = 0; i < 4; ++i, ++p_) {
            if (at_end()) return fail(p_);
            const char c = *p_;
            const int digit = is_ascii_digit(c) ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
            if (digit < 0) return fail(p_);
            cp = cp * 16 + static_cast<char32_t>(digit);
        }
        return true;
    }

    bool digits() {
        if (at_end() || !is_ascii_digit(*p_)) return fail(p_);
        while (p_ != end_ && is_ascii_digit(*p_)) ++p_;
        return true;
    }

    bool number(Json& out) {
        const char* start = p_;
        if (*p_ == '-') ++p_;
        if (!at_end() && *p_ == '0') ++p_;
        else if (!digits()) return false;
        bool whole = true;
        if (!at_end() && *p_ == '.') {
            whole = false;
            ++p_;
            if (!digits()) return false;
        }
        if (!at_end() && (*p_ == 'e' || *p_ == 'E')) {
            whole = false;
            ++p_;
            if (!at_end() && (*p_ == '+' || *p_ == '-')) ++p_;
            if (!digits()) return false;
        }
        const std::string_view token(start, static_cast<std::size_t>(p_ - start));
        if (whole) {
            // A whole -0 keeps its sign as a big whole: 64-bit numbers have no negative zero.
            if (token == "-0") {
                out = big_whole_json(token);
                return true;
            }
            // Negative whole numbers are signed, the others unsigned, as the JSON library keeps them.
            if (*start == '-') {
                std::int64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    out = n;
                    return true;
                }
            } else {
                std::uint64_t n = 0;
                if (std::from_chars(start, p_, n).ec == std::errc()) {
                    out = n;
                    return true;
                }
            }
        }
        double real = 0;
        const auto result = std::from_chars(start, p_, real);
        if (result.ec == std::errc::result_out_of_range) {
            if (!tiny(token)) return fail(start);  // beyond the range of a double
            real = *start == '-' ? -0.0 : 0.0;    // too small for a double: zero, as the C library reads it
        }
        if (whole) out = big_whole_json(token);  // beyond 64 bits: its exact digits
        else out = real;
        return true;
    }

    // Whether a number whose value is out of the range of a double lies below it (not above): its
    // first significant digit stands after the decimal point.
    static bool tiny(std::string_view token) {
        const std::size_t e = std::min(token.find_first_of("eE"), token.size());
        const std::string_view mantissa = token.substr(0, e);
        long long exponent = 0;
        for (std::size_t i = e + 1; i < token.size(); ++i)
            if (is_ascii_digit(token[i])) exponent = std::min<long long>(exponent * 10 + (token[i] - '0'), 1'000'000'000);
        if (e + 1 < token.size() && token[e + 1] == '-') exponent = -exponent;
        // The power of ten of the first significant digit.
        const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
        const std::size_t first = mantissa.find_first_of("123456789");
        if (first == std::string_view::npos) return true;
        const long long place = first < point ? static_cast<long long>(point - first) - 1 : -static_cast<long long>(first - point);
        return place + exponent < 0;
    }

    const char* begin_;
    const char* p_;
    const char* end_;
    // The members of the objects being read, the innermost last. They go into their object once
    // at its end, at its exact size: in the object a key is const, so a growing object would copy
    // every member each time its vector moves.
    std::vector<std::pair<std::string, Json>> pending_;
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
    Json value;
    Reader reader(text);
    if (reader.read(value)) return value;
    if (error) {
        *error = locate(text, reader.error_at);
        error->bad_utf8 = reader.bad_utf8;
        error->too_deep = reader.too_deep;
    }
    return std::nullopt;
}

}  // namespace proviantor

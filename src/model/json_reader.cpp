#include "json_reader.h"

#include <string_view>
#include <unordered_map>
#include <vector>

namespace proviantor {

namespace {

using Json = nlohmann::ordered_json;
using Members = Json::object_t;              // ordered_map: a vector of (key, value) pairs
using MemberVector = Members::Container;

// Builds the value from the reader's events. Each open object keeps an index of its keys once
// it has more than a few, so that a new key is found or added without a scan.
class OrderedBuilder : public nlohmann::json_sax<Json> {
public:
    explicit OrderedBuilder(Json& root) : root_(root) {}

    bool null() override { return add(nullptr); }
    bool boolean(bool value) override { return add(value); }
    bool number_integer(number_integer_t value) override { return add(value); }
    bool number_unsigned(number_unsigned_t value) override { return add(value); }
    bool number_float(number_float_t value, const string_t&) override { return add(value); }
    bool string(string_t& value) override { return add(std::move(value)); }
    bool binary(binary_t& value) override { return add(std::move(value)); }

    bool start_object(std::size_t) override {
        open_.push_back({place(Json::value_t::object), {}});
        return true;
    }
    bool key(string_t& name) override {
        Open& open = open_.back();
        auto& members = static_cast<MemberVector&>(open.value->get_ref<Members&>());
        constexpr std::size_t SCAN_LIMIT = 8;  // small objects are scanned, as cheap as an index
        if (members.size() < SCAN_LIMIT && open.index.empty()) {
            for (auto& member : members)
                if (member.first == name) return at(member.second);
        } else {
            if (open.index.empty())
                for (std::size_t i = 0; i < members.size(); ++i) open.index.emplace(members[i].first, i);
            if (auto found = open.index.find(name); found != open.index.end())
                return at(members[found->second].second);
            open.index.emplace(name, members.size());
        }
        members.emplace_back(std::move(name), nullptr);
        return at(members.back().second);
    }
    bool end_object() override {
        open_.pop_back();
        return true;
    }
    bool start_array(std::size_t) override {
        open_.push_back({place(Json::value_t::array), {}});
        return true;
    }
    bool end_array() override {
        open_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }

private:
    struct Open {
        Json* value;
        std::unordered_map<std::string, std::size_t> index;  // key -> position, for big objects
    };

    bool at(Json& member) {
        member_ = &member;
        return true;
    }
    template <class Value>
    bool add(Value&& value) {
        place(std::forward<Value>(value));
        return true;
    }
    // Puts a value where the text has it: the root, the next element of an array, or the value
    // of the member whose key came last (replacing the value of a repeated key).
    template <class Value>
    Json* place(Value&& value) {
        if (open_.empty()) {
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json* parent = open_.back().value;
        if (parent->is_array()) {
            auto& elements = parent->get_ref<Json::array_t&>();
            elements.emplace_back(std::forward<Value>(value));
            return &elements.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }

    Json& root_;
    std::vector<Open> open_;
    Json* member_ = nullptr;
};

}  // namespace

std::optional<Json> read_ordered_json(const std::string& text) {
    Json value;
    OrderedBuilder builder(value);
    if (!Json::sax_parse(text, &builder, nlohmann::detail::input_format_t::json, /*strict=*/true)) return std::nullopt;
    return value;
}

}  // namespace proviantor

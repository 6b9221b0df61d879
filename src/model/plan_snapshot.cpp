/*
 * Captures a `PlanState` as an ordered list of member texts. A text that is unchanged since the
 * earlier snapshot shares that snapshot's string, so most comparisons succeed on the pointer
 * alone. Equality and `changed_keys` check pointer identity before comparing text. `restore`
 * rebuilds the state as `to` holds it. It moves over the current values of members that are
 * unchanged or are kept as they are now, reads the others back from their text, and keeps any
 * current member that `to` does not know unless the step changed it.
 */
#include "model/plan_snapshot.h"

#include "model/json_reader.h"

#include <algorithm>
#include <stdexcept>

namespace proviantor {

PlanSnapshot::PlanSnapshot(const PlanState& state, const PlanSnapshot* earlier) {
    const std::vector<PlanState::MemberText> texts = state.member_texts();
    members_.reserve(texts.size());
    for (const PlanState::MemberText& member : texts) {
        const Member* same = earlier ? earlier->find(member.key) : nullptr;
        // Sharing the earlier string lets later comparisons succeed on the pointer without
        // comparing the text.
        if (same && *same->text == member.text)
            members_.push_back({member.key, same->text});
        else
            members_.push_back({member.key, std::make_shared<const std::string>(member.text)});
    }
}

const PlanSnapshot::Member* PlanSnapshot::find(const std::string& key) const {
    const auto it = std::find_if(members_.begin(), members_.end(), [&](const Member& m) { return m.key == key; });
    return it == members_.end() ? nullptr : &*it;
}

const std::string* PlanSnapshot::text_of(const std::string& key) const {
    const Member* member = find(key);
    return member ? member->text.get() : nullptr;
}

bool PlanSnapshot::operator==(const PlanSnapshot& other) const {
    // Order counts: the same members in a different order, or a different number of members, are
    // unequal.
    return std::equal(
        members_.begin(), members_.end(), other.members_.begin(), other.members_.end(),
        [](const Member& a, const Member& b) { return a.key == b.key && (a.text == b.text || *a.text == *b.text); });
}

std::vector<std::string> PlanSnapshot::changed_keys(const PlanSnapshot& other) const {
    std::vector<std::string> keys;
    for (const Member& member : members_) {
        const Member* theirs = other.find(member.key);
        // A key counts as changed when the other snapshot lacks it or its text differs; the
        // pointer is checked before the text.
        if (!theirs || (theirs->text != member.text && *theirs->text != *member.text)) keys.push_back(member.key);
    }
    for (const Member& member : other.members_)
        if (!find(member.key)) keys.push_back(member.key);
    return keys;
}

std::vector<const std::string*> PlanSnapshot::texts() const {
    std::vector<const std::string*> texts;
    texts.reserve(members_.size());
    for (const Member& member : members_) texts.push_back(member.text.get());
    return texts;
}

void PlanSnapshot::restore(PlanState& state, const PlanSnapshot& from, const PlanSnapshot& to,
                           const std::vector<std::string>& kept_as_now) {
    const std::vector<std::string> changed = to.changed_keys(from);
    const auto contains = [](const std::vector<std::string>& keys, const std::string& key) {
        return std::find(keys.begin(), keys.end(), key) != keys.end();
    };
    // A key kept as it is now holds its current value only if the step between `from` and `to` did
    // not change it.
    const auto keeps = [&](const std::string& key) { return contains(kept_as_now, key) && !contains(changed, key); };
    // Members whose text is the same now are taken over as they are: only the others are read.
    std::vector<std::string> same_now;
    for (const PlanState::MemberText& member : state.member_texts()) {
        const std::string* text = to.text_of(member.key);
        if (text && *text == member.text) same_now.push_back(member.key);
    }
    // The state's JSON is taken out here so that its values can be moved rather than copied; the
    // state is replaced at the end.
    Json now = state.release_json();
    Json data = Json::object();
    for (const Member& member : to.members_) {
        const auto current = now.find(member.key);
        if (current != now.end() && (keeps(member.key) || contains(same_now, member.key))) {
            data[member.key] = std::move(*current);
            continue;
        }
        std::optional<Json> value = read_json(*member.text);
        // The text was written from a value of the state, so it always reads back.
        if (!value) throw std::logic_error("a snapshot's member does not read back: " + member.key);
        data[member.key] = std::move(*value);
    }
    // What was added since without a snapshot stays, unless the step removed it.
    for (auto member = now.begin(); member != now.end(); ++member)
        if (!to.find(member.key()) && !contains(changed, member.key())) data[member.key()] = std::move(member.value());
    // The new state holds `to`'s members in its order, followed by any current members kept from
    // outside the snapshot.
    state = PlanState(std::move(data));
}

}  // namespace proviantor

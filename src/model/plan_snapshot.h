#pragma once
// The plan at one moment, as the state file writes it: each top-level member's key and the text of
// its value. A snapshot taken after another shares the texts that did not change with it, so a
// history of snapshots holds only what each change wrote anew.

#include "model/plan_state.h"

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace proviantor {

class PlanSnapshot {
public:
    PlanSnapshot() = default;
    // The state's members now; texts equal to those of `earlier` are shared with it.
    explicit PlanSnapshot(const PlanState& state, const PlanSnapshot* earlier = nullptr);

    // The same members in the same order with the same texts.
    bool operator==(const PlanSnapshot& other) const;
    bool empty() const { return members_.empty(); }
    // The text of the member `key`; nothing where the snapshot has no such member.
    const std::string* text_of(const std::string& key) const;
    // The keys of the members whose text differs from `other`'s, or which only one of the two has.
    std::vector<std::string> changed_keys(const PlanSnapshot& other) const;
    // The texts it holds, one per member (shared ones are the same object).
    std::vector<const std::string*> texts() const;

    // Brings `state` from `from` to `to`: every member takes `to`'s value (or goes, where `to` has
    // none), except the members named in `kept_as_now` that are the same in `from` and `to`: these
    // keep what the state holds now. Members are in `to`'s order, then those only the state has.
    static void restore(PlanState& state, const PlanSnapshot& from, const PlanSnapshot& to,
                        const std::vector<std::string>& kept_as_now = {});

private:
    struct Member {
        std::string key;
        std::shared_ptr<const std::string> text;
    };
    const Member* find(const std::string& key) const;
    std::vector<Member> members_;
};

}  // namespace proviantor

// Arbitrary bytes as the state file, read as at start: what is read is the file's content; a file
// that is no state gives the defaults and is kept in an unreadable copy of the very same bytes;
// a readable one gives the merge of its content. The import reads files by the same parse and
// merge. The JSON reader reads what the JSON library reads. Then the same bytes as another
// program's change to a file that held a plan, taken in as the running program does: a readable
// change replaces the plan, an unreadable one never does; it is kept aside, and the next save
// writes the plan back over it.

#include "fuzz_check.h"
#include "json_reference.h"
#include "model/environment.h"
#include "model/json_text.h"
#include "model/state_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

// A home of its own for the whole run, removed when the run ends.
class FuzzHome {
public:
    FuzzHome() {
        // In memory where the system offers it: every save waits for the disk, which tells nothing here.
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) ? fs::path("/dev/shm") : fs::temp_directory_path();
        std::string pattern = (base / "proviantor-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        path_ = made;
    }
    ~FuzzHome() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

private:
    fs::path path_;
};

const fs::path& fuzz_home() {
    static const FuzzHome home;
    return home.path();
}

std::string read_whole(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const auto difference = test_support::differs_from_library(bytes);
    FUZZ_CHECK(!difference, "the reader differs from the JSON library: %s", difference->c_str());
    override_home_dir(fuzz_home());
    fs::remove_all(STATE_DIR());
    fs::create_directories(STATE_DIR());
    std::ofstream(STATE_FILE(), std::ios::binary) << bytes;

    std::string text_read;
    const PlanState state = load_state(&text_read);
    FUZZ_CHECK(text_read == bytes, "read %zu bytes of a file of %zu", text_read.size(), bytes.size());

    std::optional<PlanState> merged;
    if (auto value = parse_json_text(bytes)) merged = merge_state(*value);
    int copies = 0;
    for (const auto& entry : fs::directory_iterator(STATE_DIR())) {
        if (entry.path().filename().string().rfind("data.json.unreadable-", 0) != 0) continue;
        ++copies;
        FUZZ_CHECK(read_whole(entry.path()) == bytes, "the unreadable copy differs from the file");
    }
    FUZZ_CHECK(copies == 0, "reading left %d copies", copies);
    if (merged) {
        FUZZ_CHECK(to_json_text(state.json()) == to_json_text(merged->json()), "the state is not the file's merge");
    } else {
        FUZZ_CHECK(to_json_text(state.json()) == to_json_text(default_state().json()), "no defaults for a bad file");
    }
    FUZZ_CHECK(read_whole(STATE_FILE()) == bytes, "reading changed the file");

    fs::remove_all(STATE_DIR());
    PlanState plan = default_state();
    plan.set_household_count("erw_m2650", 2);
    plan.set_stock("nudeln", Num::real(2500));
    plan.set_weeks(7);
    const std::string plan_text = save_state(plan);
    const fs::path incoming = STATE_DIR() / ".incoming";
    std::ofstream(incoming, std::ios::binary) << bytes;
    fs::rename(incoming, STATE_FILE());
    const StateFileRead reloaded = reload_state(plan);
    FUZZ_CHECK(reloaded.text == bytes, "the reload read %zu bytes of %zu", reloaded.text.size(), bytes.size());
    if (merged) {
        FUZZ_CHECK(reloaded.outcome == StateFileRead::Outcome::Read, "a readable change was not taken in");
        FUZZ_CHECK(to_json_text(plan.json()) == to_json_text(merged->json()), "the plan is not the change's merge");
    } else {
        FUZZ_CHECK(reloaded.outcome == StateFileRead::Outcome::Unreadable, "an unreadable change was not told");
        FUZZ_CHECK(plan.json_text() == plan_text, "an unreadable change replaced the plan");
        const SavedOverUnreadable saved = save_state_over_unreadable(plan);
        FUZZ_CHECK(read_whole(saved.set_aside) == bytes, "the unreadable change was not set aside");
        FUZZ_CHECK(saved.text == plan_text && read_whole(STATE_FILE()) == plan_text, "the plan was not written back");
    }
    return 0;
}

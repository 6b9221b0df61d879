// Arbitrary bytes as a state file: parse and merge as load_state and the import do, run every
// calculation over the result, save it into a temporary home, load it back and save again. The
// merge keeps the known members in their order, every figure stays finite with a clean text, and
// the second save writes exactly the text of the first.

#include "calculation_sweep.h"
#include "fuzz_check.h"
#include "model/environment.h"
#include "model/json_text.h"
#include "model/state_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <unistd.h>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

fs::path& fuzz_home() {
    static fs::path home;
    return home;
}

void remove_fuzz_home() {
    std::error_code ec;
    fs::remove_all(fuzz_home(), ec);
}

std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

const char* const KNOWN_MEMBERS[] = {"customItems",  "stock",        "kcalOverride", "household", "weeks",
                                     "selected",     "shopQty",      "shopQtyManual", "itemUnitPref",
                                     "fontScale",    "scrollSpeed",  "appearanceMode", "roundQty"};

void check_member_order(const Json& state) {
    auto it = state.begin();
    for (const char* known : KNOWN_MEMBERS) {
        FUZZ_CHECK(it != state.end() && it.key() == known, "member \"%s\" is not in its place", known);
        ++it;
    }
    const Json& household = state.at("household");
    FUZZ_CHECK(household.is_object(), "the household is no map");
    auto count = household.begin();
    for (const PersonType& type : PERSON_TYPES) {
        FUZZ_CHECK(count != household.end() && count.key() == type.id, "person type %s is not in its place",
                   std::string(type.id).c_str());
        ++count;
    }
    FUZZ_CHECK(state.at("itemUnitPref").is_object(), "itemUnitPref is no map");
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Every input is saved with fsync: a memory file system keeps the runs fast where there is one.
    fs::path base = fs::is_directory("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
    std::string pattern = (base / "proviantor-fuzz-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) std::abort();
    fuzz_home() = pattern;
    override_home_dir(fuzz_home());
    std::atexit(remove_fuzz_home);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto value = parse_json_text(text);
    if (!value) return 0;
    auto merged = merge_state(*value);
    if (!merged) return 0;
    check_member_order(merged->json());

    auto problems = test_support::calculation_problems(*merged);
    FUZZ_CHECK(problems.empty(), "%s", problems.empty() ? "" : problems.front().c_str());

    save_state(*merged);
    const std::string first = read_file(STATE_FILE());
    FUZZ_CHECK(first == to_json_text(merged->json()), "the file is not the state's text");

    PlanState reloaded = load_state();
    FUZZ_CHECK(reloaded.json() == merged->json(), "the saved state reads back differently:\n%s", first.c_str());
    save_state(reloaded);
    const std::string second = read_file(STATE_FILE());
    FUZZ_CHECK(second == first, "the second save differs:\n%s\n---\n%s", first.c_str(), second.c_str());

    for (const auto& entry : fs::directory_iterator(STATE_DIR()))
        FUZZ_CHECK(entry.path().filename() == "data.json", "stray file %s", entry.path().c_str());
    return 0;
}

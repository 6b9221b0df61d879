// Arbitrary bytes as the state file, read as at start: what is read is the file's content; a file
// that is no state gives the defaults and is kept in an unreadable copy of the very same bytes;
// a readable one gives the merge of its content. The import reads files by the same parse and
// merge. The JSON reader reads what the JSON library reads.

#include "environment.h"
#include "fuzz_check.h"
#include "json_reference.h"
#include "json_text.h"
#include "state_file.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

const fs::path& fuzz_home() {
    static const fs::path home = [] {
        std::string pattern = (fs::temp_directory_path() / "proviantor-fuzz-XXXXXX").string();
        const char* made = ::mkdtemp(pattern.data());
        if (!made) std::abort();
        return fs::path(made);
    }();
    return home;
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
    if (merged) {
        FUZZ_CHECK(copies == 0, "a readable file was copied as unreadable");
        FUZZ_CHECK(to_json_text(state.json()) == to_json_text(merged->json()), "the state is not the file's merge");
    } else {
        FUZZ_CHECK(copies == 1, "an unreadable file left %d copies", copies);
        FUZZ_CHECK(to_json_text(state.json()) == to_json_text(default_state().json()), "no defaults for a bad file");
    }
    FUZZ_CHECK(read_whole(STATE_FILE()) == bytes, "reading changed the file");
    return 0;
}

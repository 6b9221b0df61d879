#include "model/cut_off_saves.h"

#include "model/safe_file.h"
#include "model/state_file.h"
#include "model/system_text.h"

#include <string>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace fs = std::filesystem;

namespace {

// The file name as text (bytes that are no UTF-8 stay as they are on POSIX).
std::string name_of(const fs::path& path) { return path_text(path.filename()); }

// A regular file (not a link) that belongs to this user.
bool own_regular_file(const fs::directory_entry& entry) {
    std::error_code ec;
    if (!entry.is_regular_file(ec) || entry.is_symlink(ec)) return false;
#ifndef _WIN32
    struct stat info {};
    if (::lstat(entry.path().c_str(), &info) != 0 || info.st_uid != ::geteuid()) return false;
#endif
    return true;
}

// Removes the temporary files in `folder` whose target `wanted` accepts, once they are `min_age` old.
template <typename Wanted>
void remove_temporaries(const fs::path& folder, Wanted wanted, fs::file_time_type::duration min_age) {
    std::error_code ec;
    const fs::file_time_type now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
        const std::string name = name_of(entry.path());
        const auto target = temporary_file_target(name);
        if (!target || !wanted(*target) || !own_regular_file(entry)) continue;
        if (min_age.count() > 0) {
            const fs::file_time_type written = entry.last_write_time(ec);
            if (ec || now - written < min_age) continue;
        }
        fs::remove(entry.path(), ec);
    }
}

}  // namespace

void remove_cut_off_saves() {
    const fs::path folder = STATE_DIR();
    remove_temporaries(folder, [](std::string_view) { return true; }, {});

    std::error_code ec;
    if (!fs::is_symlink(STATE_FILE(), ec)) return;
    fs::path target;
    try {
        target = write_destination(STATE_FILE(), LinkHandling::WriteThrough);
    } catch (const SaveError&) {
        return;  // a loop of links: no save ever got that far
    }
    const fs::path target_folder = target.parent_path();
    if (fs::equivalent(target_folder, folder, ec)) return;
    const std::string target_name = name_of(target);
    remove_temporaries(target_folder, [&](std::string_view name) { return name == target_name; }, CUT_OFF_SAVE_AGE);
}

}  // namespace proviantor

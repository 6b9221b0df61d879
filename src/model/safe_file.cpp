// The writer of safe_file.h on POSIX systems, and what all systems share. Windows has its own
// writer in safe_file_windows.cpp.

#include "model/safe_file.h"

#include "model/system_text.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#ifndef _WIN32
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace fs = std::filesystem;

#ifndef _WIN32
namespace {

SaveError system_save_error(int error, const fs::path& path) {
    return SaveError(std::string(std::strerror(error)) + ": " + path_text(path));
}

// More links in a chain than this is a loop.
constexpr int MAX_LINK_HOPS = 40;

}  // namespace
#endif

void create_private_folder(const fs::path& folder) {
    std::error_code ec;
    if (fs::is_directory(folder, ec)) return;
    if (folder.has_parent_path() && folder.parent_path() != folder) {
        fs::create_directories(folder.parent_path(), ec);
        if (ec) throw SaveError(error_text(ec) + ": " + path_text(folder.parent_path()));
    }
#ifdef _WIN32
    // The folder takes the access rules of the folder it is made in; in the user's profile those
    // admit the user alone (besides the system and the administrators).
    fs::create_directory(folder, ec);
    if (ec) throw SaveError(error_text(ec) + ": " + path_text(folder));
    if (!fs::is_directory(folder, ec))
        throw SaveError(error_text(std::make_error_code(std::errc::not_a_directory)) + ": " + path_text(folder));
#else
    if (::mkdir(folder.c_str(), 0700) != 0 && errno != EEXIST) throw system_save_error(errno, folder);
    if (!fs::is_directory(folder, ec)) throw system_save_error(ENOTDIR, folder);
#endif
}

#ifndef _WIN32

fs::path write_destination(const fs::path& path, LinkHandling links) {
    if (links == LinkHandling::Replace) return path;
    fs::path target = path;
    std::error_code ec;
    for (int hop = 0; fs::is_symlink(target, ec); ++hop) {
        if (hop == MAX_LINK_HOPS) throw system_save_error(ELOOP, path);
        const fs::path next = fs::read_symlink(target, ec);
        if (ec) throw SaveError(error_text(ec) + ": " + path_text(target));
        target = (next.is_absolute() ? next : target.parent_path() / next).lexically_normal();
    }
    return target;
}

namespace {

// Gives the new file at `fd` what the file it replaces had: its permission bits, and its owner
// and group as far as this process may set them (a user may give a file only a group of their own).
void keep_permissions_of(const fs::path& replaced, int fd) {
    struct stat old {};
    if (::stat(replaced.c_str(), &old) != 0 || !S_ISREG(old.st_mode)) return;
    if (::fchown(fd, old.st_uid, old.st_gid) != 0 && ::fchown(fd, static_cast<uid_t>(-1), old.st_gid) != 0) {
        // The new file stays this user's, in their group: ownership_lost_by_replacing tells beforehand.
    }
    ::fchmod(fd, old.st_mode & 07777);
}

bool in_my_groups(gid_t group) {
    if (group == ::getegid()) return true;
    const int count = ::getgroups(0, nullptr);
    if (count <= 0) return false;
    std::vector<gid_t> groups(static_cast<std::size_t>(count));
    const int got = ::getgroups(count, groups.data());
    return got > 0 && std::find(groups.begin(), groups.begin() + got, group) != groups.begin() + got;
}

}  // namespace

std::optional<ForeignOwnership> ownership_lost_by_replacing(const fs::path& path) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || ::geteuid() == 0) return std::nullopt;
    ForeignOwnership lost;
    lost.other_owner = info.st_uid != ::geteuid();
    lost.other_group = !in_my_groups(info.st_gid);
    if (!lost.other_owner && !lost.other_group) return std::nullopt;
    return lost;
}

void write_file_safely(const fs::path& path, std::string_view bytes, LinkHandling links, const MayReplace& may_replace) {
    const fs::path target = write_destination(path, links);
    // mkostemp creates the file exclusively (a planted link makes it fail, never followed) with
    // mode 0600, under a name nobody can guess in advance.
    std::string temp = target.string() + ".tmp-XXXXXX";
    const int fd = ::mkostemp(temp.data(), O_CLOEXEC);
    if (fd < 0) throw system_save_error(errno, target);
    // Failures name the file being written, never our temporary file beside it.
    auto fail = [&](int error, const fs::path& concerned) {
        ::unlink(temp.c_str());
        return system_save_error(error, concerned);
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            const int error = errno;
            ::close(fd);
            throw fail(error, target);
        }
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    keep_permissions_of(target, fd);
    // The data must be on disk before the rename makes it the file.
    const int sync_error = ::fsync(fd) != 0 ? errno : 0;
    const int close_error = ::close(fd) != 0 ? errno : 0;
    if (sync_error || close_error) throw fail(sync_error ? sync_error : close_error, target);
    // Asked as late as can be: the moments between the check and the rename are all another
    // program has to slip a change in unseen.
    if (may_replace && !may_replace()) {
        ::unlink(temp.c_str());
        throw SaveSuperseded("changed by another program: " + path_text(target));
    }
    if (::rename(temp.c_str(), target.c_str()) != 0) throw fail(errno, target);
    // And the folder's new entry too.
    const int dir = ::open(target.parent_path().empty() ? "." : target.parent_path().c_str(),
                           O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir >= 0) {
        ::fsync(dir);
        ::close(dir);
    }
}

#endif  // !_WIN32

std::optional<std::string_view> temporary_file_target(std::string_view name) {
    const std::size_t at = name.rfind(".tmp");
    if (at == std::string_view::npos || at == 0) return std::nullopt;
    const std::string_view rest = name.substr(at + 4);
    // Nothing follows (the fixed name), or a dash and the unique letters and digits.
    const bool unique = rest.size() >= 7 && rest.size() <= 33 && rest[0] == '-' &&
                        std::all_of(rest.begin() + 1, rest.end(), [](char c) {
                            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
                        });
    if (!rest.empty() && !unique) return std::nullopt;
    return name.substr(0, at);
}

}  // namespace proviantor

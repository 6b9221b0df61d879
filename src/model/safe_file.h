#pragma once
// Writing files so that no reader ever sees half of one, no link planted beside it is followed,
// and nobody but their owner can read them.

#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace proviantor {

// Raised by the writers below; what() is the system's error text and the path concerned.
class SaveError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by write_file_safely when the check it was given refused the replacement: the
// destination was left as it was.
class SaveSuperseded : public SaveError {
public:
    using SaveError::SaveError;
};

// Creates `folder` with any missing parents; the folder itself, when we create it, is readable
// by its owner alone. An existing folder is fine and keeps its permissions.
void create_private_folder(const std::filesystem::path& folder);

// What to do when the file to write is a symbolic link.
enum class LinkHandling {
    Replace,       // the new file takes the link's place
    WriteThrough,  // the link's final target gets the new content; the link stays
};

// The file that a write to `path` replaces: `path` itself, or with WriteThrough the end of its
// chain of links.
std::filesystem::path write_destination(const std::filesystem::path& path, LinkHandling links);

// Asked right before the rename that replaces the destination: false keeps the destination as it
// is (another program changed it since the caller last looked).
using MayReplace = std::function<bool()>;

// Writes `bytes` to a temporary file of a unique name beside the destination (the destination's
// name, ".tmp-" and six random letters or digits), created exclusively (never through a link)
// and readable by the owner alone, flushes it to disk and renames it over the destination. An
// existing destination's permissions, owner and group go to the new file where this process may
// set them (POSIX); a new file stays readable by its owner alone. On any failure the temporary
// file is removed. What() names the destination in UTF-8. Raises SaveSuperseded when `may_replace`
// says no. (POSIX: safe_file.cpp; Windows: safe_file_windows.cpp.)
void write_file_safely(const std::filesystem::path& path, std::string_view bytes,
                       LinkHandling links = LinkHandling::Replace, const MayReplace& may_replace = {});

// Who has the file at `path` where a replacement written by this process could not keep it: its
// owner is another user, or its group one that this process is not in (root keeps both). Nothing
// when there is no such file or the replacement keeps both.
struct ForeignOwnership {
    bool other_owner = false;
    bool other_group = false;
};
std::optional<ForeignOwnership> ownership_lost_by_replacing(const std::filesystem::path& path);

// The name of the file that a temporary file of that name was to become ("data.json" for
// "data.json.tmp-Ab12Cd"), or nothing when the name is none that write_file_safely gives.
std::optional<std::string_view> temporary_file_target(std::string_view name);

}  // namespace proviantor

// The writer of safe_file.h on Windows: wide paths throughout, the temporary file created with
// CREATE_NEW under a random name, flushed with FlushFileBuffers and moved over the destination
// with MoveFileExW, which replaces a file in one step and, with MOVEFILE_WRITE_THROUGH, returns
// only once the move is on the disk.

#ifdef _WIN32

#include "model/safe_file.h"

#include "model/system_text.h"
#include "model/windows_api.h"

#include <algorithm>
#include <array>
#include <string>

// bcrypt.h needs windows.h first.
#include <bcrypt.h>

namespace proviantor {

namespace fs = std::filesystem;

namespace {

SaveError windows_save_error(DWORD error, const fs::path& path) {
    return SaveError(windows_error_text(error) + ": " + path_text(path));
}

// Six letters or digits from the system's random source, as mkostemp uses on POSIX.
std::wstring random_suffix() {
    static constexpr wchar_t LETTERS[] = L"abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::array<unsigned char, 6> random{};
    if (!BCRYPT_SUCCESS(BCryptGenRandom(nullptr, random.data(), static_cast<ULONG>(random.size()),
                                        BCRYPT_USE_SYSTEM_PREFERRED_RNG)))
        throw SaveError(windows_error_text(ERROR_GEN_FAILURE));
    std::wstring suffix;
    for (unsigned char byte : random) suffix += LETTERS[byte % (std::size(LETTERS) - 1)];
    return suffix;
}

// GetFinalPathNameByHandleW answers with the "\\?\" prefix, which the file functions take but
// people should not have to read.
fs::path without_long_path_prefix(std::wstring path) {
    if (path.rfind(L"\\\\?\\UNC\\", 0) == 0) return L"\\\\" + path.substr(8);
    if (path.rfind(L"\\\\?\\", 0) == 0 && path.size() >= 6 && path[5] == L':') return path.substr(4);
    return path;
}

// Another program (a virus scanner, the search indexer, a sync client) that has the file open
// for a moment makes the move fail, with access denied or a sharing violation; it is tried again
// for up to a second. A folder or a read-only file in the way is refused at once.
constexpr int BUSY_RETRIES = 20;
constexpr DWORD BUSY_RETRY_MS = 50;

bool held_by_another_program(DWORD error, const fs::path& file) {
    if (error == ERROR_SHARING_VIOLATION || error == ERROR_LOCK_VIOLATION) return true;
    if (error != ERROR_ACCESS_DENIED) return false;
    const DWORD attributes = GetFileAttributesW(file.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

// Moves `from` over `to`; false with GetLastError() set when it cannot.
bool move_over(const std::wstring& from, const fs::path& to) {
    for (int attempt = 0;; ++attempt) {
        if (MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) return true;
        const DWORD error = GetLastError();
        if (attempt == BUSY_RETRIES || !held_by_another_program(error, to)) {
            SetLastError(error);
            return false;
        }
        Sleep(BUSY_RETRY_MS);
    }
}

}  // namespace

fs::path write_destination(const fs::path& path, LinkHandling links) {
    if (links == LinkHandling::Replace) return path;
    const DWORD attributes = GetFileAttributesW(path.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return path;
    // A symbolic link: opening it lets the system follow the whole chain, and the open file
    // tells where it ended.
    const HANDLE file = CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE) throw windows_save_error(GetLastError(), path);
    std::wstring final_path(MAX_PATH, L'\0');
    DWORD length = 0;
    for (;;) {
        length = GetFinalPathNameByHandleW(file, final_path.data(), static_cast<DWORD>(final_path.size()),
                                           FILE_NAME_NORMALIZED | VOLUME_NAME_DOS);
        if (length < final_path.size()) break;
        final_path.resize(length);  // too small: `length` is the size needed
    }
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (length == 0) throw windows_save_error(error, path);
    final_path.resize(length);
    return without_long_path_prefix(final_path);
}

// Files in the user's profile carry the profile's access rules; nothing to keep or lose here.
std::optional<ForeignOwnership> ownership_lost_by_replacing(const fs::path&) { return std::nullopt; }

void write_file_safely(const fs::path& path, std::string_view bytes, LinkHandling links, const MayReplace& may_replace) {
    const fs::path target = write_destination(path, links);
    // CREATE_NEW makes a new file or fails: whatever stands at the name, a planted link included,
    // is never opened. Another random name is tried when one is taken.
    std::wstring temp;
    HANDLE file = INVALID_HANDLE_VALUE;
    for (int attempt = 0; file == INVALID_HANDLE_VALUE; ++attempt) {
        temp = target.native() + L".tmp-" + random_suffix();
        file = CreateFileW(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (file == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            if ((error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS) || attempt == 100)
                throw windows_save_error(error, target);
        }
    }
    // Failures name the file being written, never our temporary file beside it.
    auto fail = [&](DWORD error) {
        if (file != INVALID_HANDLE_VALUE) CloseHandle(file);
        DeleteFileW(temp.c_str());
        return windows_save_error(error, target);
    };
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(left, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(file, data, chunk, &written, nullptr)) throw fail(GetLastError());
        data += written;
        left -= written;
    }
    // The data must be on the disk before the move makes it the file.
    if (!FlushFileBuffers(file)) throw fail(GetLastError());
    const BOOL closed = CloseHandle(file);
    file = INVALID_HANDLE_VALUE;
    if (!closed) throw fail(GetLastError());
    if (may_replace && !may_replace()) {
        DeleteFileW(temp.c_str());
        throw SaveSuperseded("changed by another program: " + path_text(target));
    }
    if (!move_over(temp, target)) throw fail(GetLastError());
}

}  // namespace proviantor

#endif  // _WIN32

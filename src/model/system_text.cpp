#include "model/system_text.h"

#include "model/windows_api.h"

namespace proviantor {

std::string path_text(const std::filesystem::path& path) {
#ifdef _WIN32
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
#else
    // A POSIX path is bytes, UTF-8 or not; converting it would throw on bytes that are no UTF-8.
    return path.native();
#endif
}

#ifdef _WIN32

std::string windows_error_text(unsigned long error) {
    wchar_t* message = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error,
        0, reinterpret_cast<wchar_t*>(&message), 0, nullptr);
    std::wstring text = length ? std::wstring(message, length) : L"Error " + std::to_wstring(error);
    LocalFree(message);
    // The system's texts end in a full stop and a line break, which our texts add where they want them.
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L' ')) text.pop_back();
    if (!text.empty() && text.back() == L'.') text.pop_back();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

std::string error_text(const std::error_code& error) {
    if (error.category() == std::system_category()) return windows_error_text(static_cast<unsigned long>(error.value()));
    return error.message();
}

#else

std::string error_text(const std::error_code& error) { return error.message(); }

#endif

}  // namespace proviantor

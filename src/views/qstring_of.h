#pragma once
// The model's UTF-8 texts as Qt strings.

#include <QString>

#include <string_view>

namespace proviantor {

inline QString qs(std::string_view text) { return QString::fromUtf8(text.data(), qsizetype(text.size())); }

}  // namespace proviantor

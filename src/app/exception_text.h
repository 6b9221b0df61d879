#pragma once
// The text of a failure for a message box: the system's error text where the failure has an error
// code, else its own message.

#include <QString>

#include <exception>
#include <system_error>

namespace proviantor {

inline QString error_text(const std::exception& error) {
    if (const auto* system = dynamic_cast<const std::system_error*>(&error))
        return QString::fromStdString(system->code().message());
    return QString::fromUtf8(error.what());
}

}  // namespace proviantor

#pragma once
// The one error that building or writing a PDF raises; what() is the text shown to the user.

#include <stdexcept>
#include <string>

namespace proviantor {

class PrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The system's text for an errno value ("Permission denied", "No space left on device").
PrintError system_print_error(int error_number);

}  // namespace proviantor

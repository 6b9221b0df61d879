/*
 * Turns an errno value into a PrintError with the system's message.
 */
#include "print/print_error.h"

#include <system_error>

namespace proviantor {

PrintError system_print_error(int error_number) {
    return PrintError(std::generic_category().message(error_number));
}

}  // namespace proviantor

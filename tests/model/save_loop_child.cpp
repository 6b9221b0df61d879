// Helper of the crash test: saves growing states into the home folder given as its first
// argument, counting up from its second argument, until it is killed. Standard output is a pipe
// to the test: one byte when the loop starts, then the counter of every save that completed.

#include "model/environment.h"
#include "save_loop_states.h"

#include <unistd.h>

#include <cstdlib>
#include <exception>

namespace {

bool write_all(const void* data, std::size_t size) {
    const char* bytes = static_cast<const char*>(data);
    while (size > 0) {
        ssize_t n = ::write(STDOUT_FILENO, bytes, size);
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    proviantor::override_home_dir(argv[1]);
    long long counter = std::atoll(argv[2]);
    if (!write_all("R", 1)) return 3;
    try {
        for (;; ++counter) {
            proviantor::save_state(proviantor::test_support::counter_state(counter));
            if (!write_all(&counter, sizeof counter)) return 3;
        }
    } catch (const std::exception&) {
        return 4;
    }
}

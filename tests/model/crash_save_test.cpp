// A process that dies at any moment of a save must leave the state file as it was or as the save
// meant it to be: a child saves states of growing size in a loop and is killed with SIGKILL at
// random moments, again and again, over the same data folder.

#include "model/json_text.h"
#include "save_loop_states.h"
#include "temp_home.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <fstream>
#include <iostream>
#include <optional>
#include <random>
#include <set>
#include <sstream>
#include <thread>

using namespace proviantor;
namespace fs = std::filesystem;

namespace {

std::optional<std::string> read_if_present(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

std::string text_of_counter(long long counter) { return to_json_text(test_support::counter_state(counter).json()); }

// The counter that a file claims to be the text of, or -1 when it is no such text.
long long claimed_counter(const std::string& text) {
    auto value = parse_json_text(text);
    if (!value || !value->is_object() || !value->contains("saveCounter")) return -1;
    const Json& counter = (*value)["saveCounter"];
    return counter.is_number_integer() ? counter.get<long long>() : -1;
}

// The temporary files that saves left in the data folder (a killed save cannot remove its own).
std::set<std::string> temporaries() {
    std::set<std::string> names;
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(STATE_DIR(), ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("data.json.tmp", 0) == 0) names.insert(name);
    }
    return names;
}

struct Child {
    pid_t pid = -1;
    int output = -1;  // read end of the child's standard output
};

Child start_saver(const fs::path& home, long long first_counter) {
    int fds[2];
    if (::pipe(fds) != 0) return {};
    ::fcntl(fds[0], F_SETFD, FD_CLOEXEC);  // the child keeps only its standard output
    const std::string home_arg = home.string();
    const std::string counter_arg = std::to_string(first_counter);
    pid_t pid = ::fork();
    if (pid == 0) {
        ::dup2(fds[1], STDOUT_FILENO);
        ::execl(SAVE_LOOP_CHILD, SAVE_LOOP_CHILD, home_arg.c_str(), counter_arg.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return {};
    }
    return {pid, fds[0]};
}

bool read_exact(int fd, void* data, std::size_t size) {
    char* bytes = static_cast<char*>(data);
    while (size > 0) {
        ssize_t n = ::read(fd, bytes, size);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        bytes += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

TEST(CrashSave, KillsAtRandomMomentsLeaveACompleteStateFile) {
    test_support::TempHome home;
    constexpr int KILLS = 200;
    std::mt19937 random(20250307);
    std::uniform_int_distribution<int> saves_to_wait(0, 3);
    std::uniform_real_distribution<double> phase(0.0, 2.0);
    std::uniform_int_distribution<int> start_size(0, 63);
    double save_us = 2000;  // how long one save takes, learnt from the rounds so far

    std::optional<std::string> before;  // the file's text before the current child started
    int kills_before_any_save = 0, kills_mid_write = 0;
    long long saves_total = 0;
    for (int round = 0; round < KILLS; ++round) {
        // Now and then a fresh folder, so that a kill before the very first save is tried too.
        if (round % 20 == 0) {
            fs::remove_all(STATE_DIR());
            before.reset();
        }
        const long long first = round * 100000LL + start_size(random);
        const std::set<std::string> old_temporaries = temporaries();
        Child child = start_saver(home.path(), first);
        ASSERT_GT(child.pid, 0) << "cannot start " << SAVE_LOOP_CHILD;
        char ready = 0;
        ASSERT_TRUE(read_exact(child.output, &ready, 1)) << "the saver did not start";

        // Let a few saves complete, then kill at a random point of the next one or two.
        std::vector<long long> reported;
        const int wait = saves_to_wait(random);
        const auto started = std::chrono::steady_clock::now();
        for (long long counter = 0; static_cast<int>(reported.size()) < wait; reported.push_back(counter))
            if (!read_exact(child.output, &counter, sizeof counter)) break;
        if (wait > 0) {
            std::chrono::duration<double, std::micro> took = std::chrono::steady_clock::now() - started;
            save_us = 0.8 * save_us + 0.2 * took.count() / wait;
        }
        std::this_thread::sleep_for(std::chrono::microseconds(static_cast<long>(phase(random) * save_us)));
        ::kill(child.pid, SIGKILL);
        int status = 0;
        ::waitpid(child.pid, &status, 0);
        for (long long counter = 0; read_exact(child.output, &counter, sizeof counter);) reported.push_back(counter);
        ::close(child.output);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL)
            << "the saver ended by itself, status " << status << ", in round " << round;

        saves_total += static_cast<long long>(reported.size());
        if (reported.empty()) ++kills_before_any_save;
        // A temporary file left by an earlier child is no sign of this one.
        if (temporaries().size() > old_temporaries.size()) ++kills_mid_write;

        // The save that was running when the kill came may or may not have reached the rename.
        const std::optional<std::string> after = read_if_present(STATE_FILE());
        const long long last_reported = reported.empty() ? -1 : reported.back();
        const long long next = reported.empty() ? first : last_reported + 1;
        if (!after) {
            EXPECT_TRUE(reported.empty()) << "no file after a completed save, round " << round;
            EXPECT_FALSE(before) << "the file vanished, round " << round;
        } else if (reported.empty() && after == before) {
            // nothing was saved yet: the old file stands
        } else {
            const long long claimed = claimed_counter(*after);
            ASSERT_GE(claimed, 0) << "round " << round << ": the file of " << after->size()
                                  << " bytes is no complete state";
            EXPECT_TRUE(claimed == next || (!reported.empty() && claimed == last_reported))
                << "round " << round << ": the file claims save " << claimed << " after save " << last_reported
                << " was reported";
            EXPECT_TRUE(*after == text_of_counter(claimed)) << "round " << round << ": a damaged file of "
                                                            << after->size() << " bytes for save " << claimed;
        }
        before = after;
        if (HasFailure()) break;
    }
    std::cout << "[ crash    ] " << KILLS << " kills after " << saves_total << " completed saves: "
              << kills_mid_write << " while a temporary file was open, " << kills_before_any_save
              << " before the first save of their child; about " << static_cast<int>(save_us) << " us a save\n";
    EXPECT_GT(kills_mid_write, 0) << "no kill came while a save was writing";
}

#pragma once
// What a lock file of the data folder says about the program that holds it, and what a start
// makes of a lock that it cannot take: the lock file holds the process id, the program's name, the
// host name, the machine id and the boot id, one to a line (QLockFile's form).

#include <QByteArray>
#include <QString>

#include <chrono>
#include <optional>

namespace proviantor {

struct LockOwner {
    qint64 pid = 0;
    QString host;
    QByteArray machine_id;  // empty when the writer did not know it
};

// The owner that the content names; nothing for content that is no lock (empty, cut short by a
// power loss, garbage).
std::optional<LockOwner> read_lock_owner(const QByteArray& content);

// Whether the owner runs on this machine: by the machine id where both know one, else by host name.
bool on_this_machine(const LockOwner& owner);

// A lock of this age that nobody could read is no lock being written: its writer writes it whole at once.
inline constexpr std::chrono::seconds UNREADABLE_LOCK_STALE{2};
// The holder refreshes its lock's time this often; a lock of another machine left this long
// without is taken for one whose program is gone (a crash, a power loss over there).
inline constexpr std::chrono::minutes LOCK_REFRESH{10};
inline constexpr std::chrono::hours FOREIGN_LOCK_STALE{1};

enum class LockVerdict {
    Wait,         // being written: look again in a moment
    AskHolder,    // its program runs on this machine: ask it to come forward
    TakeOver,     // left behind: remove it and lock
    AskUser,      // a program on another machine may still hold it: the user decides
};

// What to make of a lock that could not be taken, given its content (nothing: it could not be read
// at all) and its age. A lock of this machine that is left behind QLockFile removes by itself.
LockVerdict judge_lock(const std::optional<QByteArray>& content, std::chrono::milliseconds age);

}  // namespace proviantor

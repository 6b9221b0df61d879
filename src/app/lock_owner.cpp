/*
 * Reads a lock file's content as a process id, a host name and an optional machine id; the second
 * line is not read here. `judge_lock` weighs them with the lock's age to decide whether to wait,
 * ask the holder, ask the user or take the lock over.
 */
#include "app/lock_owner.h"

#include <QList>
#include <QSysInfo>

namespace proviantor {

std::optional<LockOwner> read_lock_owner(const QByteArray& content) {
    // Whole lines only: a line without its break was cut short.
    const qsizetype end = content.lastIndexOf('\n');
    if (end < 0) return std::nullopt;
    const QList<QByteArray> lines = content.left(end).split('\n');
    if (lines.size() < 3) return std::nullopt;
    bool ok = false;
    LockOwner owner;
    owner.pid = lines[0].toLongLong(&ok);
    if (!ok || owner.pid <= 0) return std::nullopt;
    owner.host = QString::fromUtf8(lines[2]);
    if (lines.size() > 3) owner.machine_id = lines[3];
    return owner;
}

bool on_this_machine(const LockOwner& owner) {
    const QByteArray ours = QSysInfo::machineUniqueId();
    // The machine ids decide when both sides have one. Otherwise an empty host, or one equal to
    // ours, counts as this machine.
    if (!owner.machine_id.isEmpty() && !ours.isEmpty()) return owner.machine_id == ours;
    return owner.host.isEmpty() || owner.host == QSysInfo::machineHostName();
}

LockVerdict judge_lock(const std::optional<QByteArray>& content, std::chrono::milliseconds age) {
    const std::optional<LockOwner> owner = content ? read_lock_owner(*content) : std::nullopt;
    // An unreadable lock is waited on until it is old enough.
    if (!owner) return age >= UNREADABLE_LOCK_STALE ? LockVerdict::TakeOver : LockVerdict::Wait;
    if (on_this_machine(*owner)) return LockVerdict::AskHolder;
    return age >= FOREIGN_LOCK_STALE ? LockVerdict::TakeOver : LockVerdict::AskUser;
}

}  // namespace proviantor

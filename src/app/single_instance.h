#pragma once
// One writer per data folder: the running program holds a lock file in the folder and listens on
// a local socket in a folder that only this user can write to; a second start asks that program
// to come to the front and ends. A lock whose program is gone (on this machine, on another one
// that shares the home, or one that was never written whole) is taken over; where that cannot be
// judged, the user is asked. A program without the lock writes nothing (see ensure_lock).

#include <QLocalServer>
#include <QLockFile>
#include <QObject>
#include <QTimer>

#include "model/file_reading.h"

#include <filesystem>
#include <memory>
#include <optional>

class QWidget;

namespace proviantor {

namespace kit {
class Dialogs;
}

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static inline const QString LOCK_FILE_NAME = QStringLiteral("proviantor.lock");
    static inline const QString LOCKED_TITLE = QStringLiteral("Datenordner gesperrt");

    // `dialogs` asks the user where a lock cannot be judged.
    SingleInstance(const std::filesystem::path& data_folder, kit::Dialogs& dialogs, QObject* parent = nullptr);
    ~SingleInstance() override;

    enum class Start {
        Run,   // this process runs: holding the lock, or without it (holds_lock() tells)
        Quit,  // another program holds the lock and came to the front, or the user chose not to start
    };
    Start acquire();

    bool holds_lock() const { return lock_->isLocked(); }
    // True when this process holds the lock; without it, tries once more to take it, asking no one.
    bool ensure_lock();
    // Why the lock could not be taken (German), while it is not held.
    QString lock_problem() const { return problem_; }

    // The local socket: a path in $XDG_RUNTIME_DIR or else in the data folder itself, the same for
    // every spelling of the folder's path; on Windows a pipe's name. Empty when neither folder
    // belongs to this user alone (then there is no channel).
    static QString server_name(const std::filesystem::path& data_folder);
    // The name the socket had in the shared temporary folder, where others could take it first.
    static QString former_server_name(const std::filesystem::path& data_folder);

signals:
    // Another start asked this program to come to the front.
    void activation_requested();

private:
    enum class Attempt { Locked, Busy, Failed };
    // One try to lock: Busy when another holds it; Failed (with problem_) when it cannot be had.
    Attempt try_lock();
    // Removes the lock when it still has the content judged; false (with problem_) when it stays.
    bool take_over(const std::optional<QByteArray>& judged);
    std::optional<QByteArray> lock_content() const;
    std::chrono::milliseconds lock_age() const;
    bool ask_user(const QString& why);
    void on_locked();
    void listen();
    void refresh_lock() const;
    bool ask_holder_to_come_forward(int wait_ms) const;

    std::filesystem::path data_folder_;
    kit::Dialogs& dialogs_;
    // Whether the lock file is still the one this process made (not removed or replaced by hand).
    bool lock_still_ours() const;
    // Lets go of a lock whose file is no longer ours, without removing what now stands there.
    void abandon_lock();
    // Why the lock file must not be opened (a pipe, a device, a link, another user's, too
    // large), or empty.
    QString lock_file_problem() const;

    // The lock file's name as QLockFile takes it (see the .cpp file).
    QString lock_file_name();

    int folder_handle_ = -1;  // the data folder, open, where its path is no UTF-8 (Linux)
    std::unique_ptr<QLockFile> lock_;
    std::optional<FileStamp> lock_stamp_;  // the lock file as this process made it
    QLocalServer server_;
    QTimer refresh_;
    QString problem_;
};

// Shows the window on top, not minimized, with the focus.
void bring_to_front(QWidget* window);

}  // namespace proviantor

#include "app/state_file_watch.h"

#include "app/path_qstring.h"
#include "model/file_reading.h"
#include "model/state_file.h"

#include <QString>

#include <functional>

namespace proviantor {

StateFileWatch::StateFileWatch(QObject* parent) : QObject(parent) {
    settle_.setSingleShot(true);
    settle_.setInterval(SETTLE_MS);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &StateFileWatch::on_file_system_change);
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &StateFileWatch::on_file_system_change);
    connect(&settle_, &QTimer::timeout, this, [this] {
        watch_paths();
        if (changed_outside()) emit outside_change();
    });
}

void StateFileWatch::remember(std::string_view text) {
    stamp_ = file_stamp_now();
    if (stamp_)
        known_ = Known{text.size(), std::hash<std::string_view>{}(text)};
    else
        known_.reset();
    unreadable_ = false;
    watch_paths();
}

void StateFileWatch::remember_unreadable() {
    known_.reset();
    stamp_ = file_stamp_now();
    unreadable_ = true;
    watch_paths();
}

std::optional<FileStamp> StateFileWatch::file_stamp_now() { return file_stamp(STATE_FILE()); }

bool StateFileWatch::unchanged_at_a_glance() const { return file_stamp_now() == stamp_; }

bool StateFileWatch::changed_outside() const {
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(STATE_FILE(), ec);
    if (ec) return false;  // gone, or no regular file: nothing to take in
    if (unreadable_ && unchanged_at_a_glance()) return false;
    if (!known_ || size != known_->size) return true;
    // Read up to the remembered size: a file that grew since its size was taken is too large.
    const FileRead read = read_regular_file(STATE_FILE(), known_->size);
    if (read.failure == FileRead::Failure::TooLarge) return true;
    if (!read) return false;  // what cannot be read is no change to act on
    return read.text.size() != known_->size || std::hash<std::string_view>{}(read.text) != known_->fingerprint;
}

// The file itself, and the folders of the file and of its link's target: a replacing write
// (a new file renamed into place) shows only in the folder.
void StateFileWatch::watch_paths() {
    std::error_code ec;
    QStringList paths;
    paths << path_qstring(STATE_DIR()) << path_qstring(STATE_FILE());
    try {
        const std::filesystem::path target = write_destination(STATE_FILE(), LinkHandling::WriteThrough);
        paths << path_qstring(target) << path_qstring(target.parent_path());
    } catch (const SaveError&) {
    }
    for (const QString& path : paths) {
        if (watcher_.files().contains(path) || watcher_.directories().contains(path)) continue;
        if (std::filesystem::exists(qstring_path(path), ec)) watcher_.addPath(path);
    }
}

void StateFileWatch::on_file_system_change() { settle_.start(); }

}  // namespace proviantor

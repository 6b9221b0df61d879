#pragma once
// Notices when another program changes the state file: it remembers the size and a fingerprint
// of the content that this program last read or wrote (not the content: a long plan's text would
// stay in memory twice), and compares the file with them when the file system reports a change
// and before every write. A file of another size differs without being read.

#include "model/file_reading.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QTimer>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace proviantor {

class StateFileWatch : public QObject {
    Q_OBJECT
public:
    explicit StateFileWatch(QObject* parent = nullptr);

    // Changes that follow each other this closely are read as one.
    static constexpr int SETTLE_MS = 200;

    // The content that this program read from the file or wrote to it (empty: there was no file).
    void remember(std::string_view text);
    // The file is still what was remembered, only touched (a new stamp, the same content).
    void remember_current() { stamp_ = file_stamp_now(); }
    // The file as it is now could not be read: it is no change until it changes again.
    void remember_unreadable();

    // True when the file now holds something other than what was remembered. A file that has
    // gone is no change: the next write makes it again.
    bool changed_outside() const;
    // True when the file is, by its stamp (which file, size, times), the one remembered, or still
    // missing: the quick look right before a write replaces it. False may still be the same content.
    bool unchanged_at_a_glance() const;

signals:
    // The file was changed by someone else (reported once the file has been quiet for a moment).
    void outside_change();

private:
    static std::optional<FileStamp> file_stamp_now();
    void watch_paths();
    void on_file_system_change();

    QFileSystemWatcher watcher_;
    QTimer settle_;  // a writer that writes in steps is read once it is done
    // What this program read or wrote last; nothing: there was no file, or it could not be read.
    struct Known {
        std::size_t size;
        std::size_t fingerprint;
    };
    std::optional<Known> known_;
    std::optional<FileStamp> stamp_;  // the file as remembered; nothing: there was none
    bool unreadable_ = false;         // the remembered file could not be read
};

}  // namespace proviantor

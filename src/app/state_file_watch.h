#pragma once
// Notices when another program changes the state file: it remembers the size and a fingerprint
// of the content that this program last read or wrote (not the content: a long plan's text would
// stay in memory twice), and compares the file with them when the file system reports a change
// and before every write. A file of another size differs without being read.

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

    // The content that this program read from the file or wrote to it (empty: there was no file).
    void remember(std::string_view text);
    // The file as it is now could not be read: it is no change until it changes again.
    void remember_unreadable();

    // True when the file now holds something other than what was remembered. A file that has
    // gone is no change: the next write makes it again.
    bool changed_outside() const;

signals:
    // The file was changed by someone else (reported once the file has been quiet for a moment).
    void outside_change();

private:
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
    // The size and time of a file that could not be read.
    struct Seen {
        std::uintmax_t size;
        std::filesystem::file_time_type time;
        friend bool operator==(const Seen&, const Seen&) = default;
    };
    static std::optional<Seen> seen_now();
    std::optional<Seen> unreadable_;
};

}  // namespace proviantor

#include "state_file_watch.h"

#include "state_file.h"

#include <QString>

#include <fstream>
#include <functional>
#include <sstream>

namespace proviantor {

namespace {

// Changes that follow each other this closely are read as one.
constexpr int SETTLE_MS = 200;

QString native(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

std::optional<std::string> read_whole(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream buffer;
    buffer << in.rdbuf();
    return std::move(buffer).str();
}

}  // namespace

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

StateFileWatch::Fingerprint StateFileWatch::fingerprint_of(const std::string& text) {
    return {text.size(), std::hash<std::string>{}(text)};
}

void StateFileWatch::remember(const std::string& text) {
    std::error_code ec;
    if (std::filesystem::exists(STATE_FILE(), ec))
        known_ = fingerprint_of(text);
    else
        known_.reset();
    watch_paths();
}

bool StateFileWatch::changed_outside() const {
    const std::optional<std::string> text = read_whole(STATE_FILE());
    if (!text) return false;
    if (!known_) return true;
    const Fingerprint now = fingerprint_of(*text);
    return now.size != known_->size || now.hash != known_->hash;
}

// The file itself, and the folders of the file and of its link's target: a replacing write
// (a new file renamed into place) shows only in the folder.
void StateFileWatch::watch_paths() {
    std::error_code ec;
    QStringList paths;
    paths << native(STATE_DIR()) << native(STATE_FILE());
    try {
        const std::filesystem::path target = write_destination(STATE_FILE(), LinkHandling::WriteThrough);
        paths << native(target) << native(target.parent_path());
    } catch (const SaveError&) {
    }
    for (const QString& path : paths) {
        if (watcher_.files().contains(path) || watcher_.directories().contains(path)) continue;
        if (std::filesystem::exists(std::filesystem::path(path.toStdU16String()), ec)) watcher_.addPath(path);
    }
}

void StateFileWatch::on_file_system_change() { settle_.start(); }

}  // namespace proviantor

#include "app/single_instance.h"

#include "app/lock_owner.h"
#include "app/path_qstring.h"
#include "app/read_problem_text.h"
#include "kit/dialogs.h"
#include "model/cut_off_saves.h"
#include "model/file_reading.h"
#include "model/safe_file.h"
#include "model/state_file.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QLocalSocket>
#include <QLocale>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

#ifndef _WIN32
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace proviantor {

namespace {

namespace fs = std::filesystem;

const QByteArray COME_FORWARD = QByteArrayLiteral("raise\n");
const QByteArray CAME_FORWARD = QByteArrayLiteral("raised\n");

// How long a second start keeps trying to reach the holder of the lock, which may still be
// starting up (locked, not yet listening), and how long it waits for the answer of one that took
// its message (whose event loop may not run yet).
constexpr int REACH_HOLDER_MS = 5000;
constexpr int ANSWER_MS = 10000;
constexpr int RETRY_MS = 100;
// Far more than the five short lines of a lock.
constexpr std::uintmax_t MAX_LOCK_BYTES = 4096;

// The folder's path, the same for every spelling of it.
QString folder_key(const fs::path& folder) {
    QString path = QDir(path_qstring(folder)).canonicalPath();
    if (path.isEmpty()) path = QDir::cleanPath(QDir(path_qstring(folder)).absolutePath());
    return path;
}

QString folder_hash(const QString& key) {
    return QString::fromLatin1(QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
}

#ifndef _WIN32
// A folder of this user that nobody else may write to (`others_bits`: the mode bits that must be clear).
bool own_folder(const QString& path, mode_t others_bits) {
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == ::geteuid() && (info.st_mode & others_bits) == 0;
}

// A socket of this user, not a link to one.
bool own_socket(const QString& path) {
    struct stat info {};
    return ::lstat(QFile::encodeName(path).constData(), &info) == 0 && S_ISSOCK(info.st_mode) &&
           info.st_uid == ::geteuid();
}
#endif

std::unique_ptr<QLockFile> new_lock_file(const QString& name) {
    auto lock = std::make_unique<QLockFile>(name);
    // A lock of this machine is stale only when its process is gone, however long the program has
    // been running; locks of other machines are judged by judge_lock.
    lock->setStaleLockTime(0);
    return lock;
}

// QLockFile removes its file when it is destroyed, whoever's file stands there by then. A lock
// whose file was removed or replaced by hand is therefore kept here until the process ends.
std::vector<std::unique_ptr<QLockFile>>& abandoned_locks() {
    static auto* locks = new std::vector<std::unique_ptr<QLockFile>>;  // never destroyed: see above
    return *locks;
}

}  // namespace

SingleInstance::SingleInstance(const fs::path& data_folder, kit::Dialogs& dialogs, QObject* parent)
    : QObject(parent), data_folder_(data_folder), dialogs_(dialogs),
      lock_(new_lock_file(path_qstring(data_folder / LOCK_FILE_NAME.toStdString()))) {
    refresh_.setInterval(std::chrono::milliseconds(LOCK_REFRESH));
    connect(&refresh_, &QTimer::timeout, this, &SingleInstance::refresh_lock);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (!socket->readAll().contains(COME_FORWARD)) return;
                emit activation_requested();
                socket->write(CAME_FORWARD);
                socket->flush();
            });
        }
    });
}

SingleInstance::~SingleInstance() {
    lock_.reset();  // removes its file, which may be named through the folder's handle
#ifdef __linux__
    if (folder_handle_ >= 0) ::close(folder_handle_);
#endif
}

// QLockFile takes its path as a QString, which cannot hold a POSIX path whose bytes are no UTF-8.
// On Linux such a folder is reached through a handle that this process holds open on it.
QString SingleInstance::lock_file_name() {
    const fs::path lock = data_folder_ / LOCK_FILE_NAME.toStdString();
#ifdef __linux__
    if (!reachable_by_qt(lock)) {
        if (folder_handle_ < 0) folder_handle_ = ::open(data_folder_.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (folder_handle_ >= 0) return QStringLiteral("/proc/self/fd/%1/").arg(folder_handle_) + LOCK_FILE_NAME;
    }
#endif
    return path_qstring(lock);
}

QString SingleInstance::server_name(const fs::path& data_folder) {
    const QString folder = folder_key(data_folder);
#ifdef _WIN32
    return QStringLiteral("proviantor-") + folder_hash(folder);
#else
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (QDir::isAbsolutePath(runtime) && own_folder(runtime, 077))
        return QDir::cleanPath(runtime) + QStringLiteral("/proviantor-") + folder_hash(folder);
    if (own_folder(folder, 022)) return folder + QStringLiteral("/proviantor.socket");
    return {};
#endif
}

QString SingleInstance::former_server_name(const fs::path& data_folder) {
    return QDir::cleanPath(QDir::tempPath()) + QStringLiteral("/proviantor-") + folder_hash(folder_key(data_folder));
}

SingleInstance::Start SingleInstance::acquire() {
    const QDeadlineTimer deadline(REACH_HOLDER_MS);
    while (true) {
        const Attempt attempt = try_lock();
        if (attempt != Attempt::Busy) return Start::Run;  // locked, or read-only for want of a lock
        const std::optional<QByteArray> content = lock_content();
        const std::optional<LockOwner> owner = content ? read_lock_owner(*content) : std::nullopt;
        LockVerdict verdict = judge_lock(content, lock_age());
        if (verdict == LockVerdict::AskHolder && ask_holder_to_come_forward(RETRY_MS * 5)) return Start::Quit;
        if (deadline.hasExpired() && verdict == LockVerdict::Wait) verdict = LockVerdict::TakeOver;
        if (verdict == LockVerdict::AskUser || (verdict == LockVerdict::AskHolder && deadline.hasExpired())) {
            const QString since = QLocale(QLocale::German).toString(QFileInfo(lock_->fileName()).lastModified(),
                                                                    QStringLiteral("dd.MM.yyyy, HH:mm"));
            const QString why =
                verdict == LockVerdict::AskUser
                    ? QStringLiteral("Ein Proviantor auf dem Rechner %1 hält den Datenordner %2 seit %3 gesperrt. "
                                     "Läuft er dort nicht mehr (etwa nach einem Absturz), kannst du trotzdem starten.")
                          .arg(quoted(owner->host), quoted(path_qstring(data_folder_)), since)
                    : QStringLiteral("Ein anderer Proviantor auf diesem Rechner (Prozess %1) hält den Datenordner %2 "
                                     "gesperrt, antwortet aber nicht. Startest du trotzdem, speichert dieser hier "
                                     "nichts, solange der andere läuft.")
                          .arg(owner ? owner->pid : 0)
                          .arg(quoted(path_qstring(data_folder_)));
            if (!ask_user(why)) return Start::Quit;
            verdict = LockVerdict::TakeOver;
        }
        if (verdict == LockVerdict::TakeOver) {
            if (take_over(content)) continue;
            return Start::Run;  // read-only: the lock stays
        }
        QThread::msleep(RETRY_MS);
    }
}

bool SingleInstance::ensure_lock() {
    if (lock_->isLocked()) {
        if (lock_still_ours()) return true;
        abandon_lock();
    }
    // A lock that another took meanwhile and left behind may be taken over; a few rounds at most.
    for (int round = 0; round < 3; ++round) {
        const Attempt attempt = try_lock();
        if (attempt != Attempt::Busy) return attempt == Attempt::Locked;
        const std::optional<QByteArray> content = lock_content();
        if (judge_lock(content, lock_age()) != LockVerdict::TakeOver) {
            problem_ = QStringLiteral("Ein anderer Proviantor hält die Sperrdatei %1.").arg(quoted(lock_->fileName()));
            return false;
        }
        if (!take_over(content)) return false;
    }
    return false;
}

bool SingleInstance::lock_still_ours() const {
    const std::optional<FileStamp> now = file_stamp(qstring_path(lock_->fileName()));
    return now && lock_stamp_ && now->device == lock_stamp_->device && now->inode == lock_stamp_->inode;
}

void SingleInstance::abandon_lock() {
    refresh_.stop();
    server_.close();
    abandoned_locks().push_back(std::exchange(lock_, new_lock_file(lock_file_name())));
    lock_stamp_.reset();
}

QString SingleInstance::lock_file_problem() const {
#ifndef _WIN32
    struct stat info {};
    if (::lstat(qstring_path(lock_->fileName()).c_str(), &info) != 0) return {};
    const QString name = quoted(lock_->fileName());
    if (!S_ISREG(info.st_mode))
        return QStringLiteral("Die Sperrdatei %1 ist keine gewöhnliche Datei, sondern ein Ordner, ein Verweis, eine "
                              "Pipe oder ein Gerät. Entferne sie und starte den Proviantor neu.")
            .arg(name);
    if (info.st_uid != ::geteuid())
        return QStringLiteral("Die Sperrdatei %1 gehört einem anderen Benutzer. Entferne sie und starte den "
                              "Proviantor neu.")
            .arg(name);
    if (static_cast<std::uintmax_t>(info.st_size) > MAX_LOCK_BYTES)
        return QStringLiteral("Die Sperrdatei %1 ist viel zu groß für eine Sperrdatei. Entferne sie und starte den "
                              "Proviantor neu.")
            .arg(name);
#endif
    return {};
}

SingleInstance::Attempt SingleInstance::try_lock() {
    if (const FolderProblem folder = data_folder_problem(data_folder_); folder != FolderProblem::None) {
        problem_ = folder_problem_text(folder, data_folder_);
        return Attempt::Failed;
    }
    try {
        create_private_folder(data_folder_);
    } catch (const SaveError& error) {
        problem_ = QStringLiteral("Der Datenordner lässt sich nicht anlegen: ") + QString::fromUtf8(error.what());
        return Attempt::Failed;
    }
    if (!lock_->isLocked() && lock_->fileName() != lock_file_name()) lock_ = new_lock_file(lock_file_name());
    // QLockFile would open what stands there: a pipe blocks for ever, a device reads without end.
    if (QString problem = lock_file_problem(); !problem.isEmpty()) {
        problem_ = std::move(problem);
        return Attempt::Failed;
    }
    if (lock_->tryLock(0)) {
        problem_.clear();
        on_locked();
        return Attempt::Locked;
    }
    switch (lock_->error()) {
    case QLockFile::LockFailedError:
        return Attempt::Busy;
    case QLockFile::PermissionError:
        problem_ = QStringLiteral("Im Datenordner %1 darf dieses Programm keine Dateien anlegen.")
                       .arg(quoted(path_qstring(data_folder_)));
        return Attempt::Failed;
    default:
        problem_ = QStringLiteral("Die Sperrdatei %1 ließ sich nicht schreiben; vielleicht ist der Datenträger voll.")
                       .arg(quoted(lock_->fileName()));
        return Attempt::Failed;
    }
}

bool SingleInstance::take_over(const std::optional<QByteArray>& judged) {
    // Two starts that judged the same lock must not both remove it: the second would remove the
    // lock that the first has just made. So the removal is made under a lock of its own (the one
    // QLockFile uses for its stale locks), and only while the lock is still the one judged.
    QLockFile guard(lock_->fileName() + QStringLiteral(".rmlock"));
    if (!guard.tryLock(REACH_HOLDER_MS)) {
        problem_ = QStringLiteral("Die Sperrdatei %1 lässt sich nicht prüfen.").arg(quoted(lock_->fileName()));
        return false;
    }
    if (lock_content() != judged) return true;  // changed meanwhile: to be judged again
    if (lock_->removeStaleLockFile() || !QFileInfo(lock_->fileName()).exists()) return true;
    problem_ = QStringLiteral("Die Sperrdatei %1 lässt sich nicht entfernen.").arg(quoted(lock_->fileName()));
    return false;
}

std::optional<QByteArray> SingleInstance::lock_content() const {
    const FileRead read = read_regular_file(qstring_path(lock_->fileName()), MAX_LOCK_BYTES);
    if (!read) return std::nullopt;
    return QByteArray::fromStdString(read.text);
}

std::chrono::milliseconds SingleInstance::lock_age() const {
    // File times are real time, whatever clock the program plans with.
    const QDateTime written = QFileInfo(lock_->fileName()).lastModified();
    // A time in the future (a clock set wrong over there) makes a lock as young as can be.
    return std::chrono::milliseconds(written.isValid() ? std::max<qint64>(0, written.msecsTo(QDateTime::currentDateTime())) : 0);
}

bool SingleInstance::ask_user(const QString& why) {
    // Taking over a lock that another program may still use risks two writers: "Nein" for Return.
    return dialogs_.ask_yes_no(nullptr, LOCKED_TITLE,
                               QStringLiteral("Der Proviantor startet nicht: ") + why + QStringLiteral("\nTrotzdem starten?"),
                               kit::DefaultAnswer::No);
}

void SingleInstance::on_locked() {
    // QLockFile makes the file readable by everyone; it names this machine and its boot.
    QFile::setPermissions(lock_->fileName(), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    lock_stamp_ = file_stamp(qstring_path(lock_->fileName()));
    remove_cut_off_saves();
    listen();
    refresh_.start();
}

void SingleInstance::listen() {
#ifndef _WIN32
    // Earlier versions listened in the shared temporary folder; a socket of ours left there goes.
    if (const QString former = former_server_name(data_folder_); own_socket(former))
        ::unlink(QFile::encodeName(former).constData());
#endif
    const QString name = server_name(data_folder_);
    if (name.isEmpty()) return;  // no folder of this user's own: no channel
    QLocalServer::removeServer(name);  // a socket left by a crashed run; we hold the lock
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name);
}

void SingleInstance::refresh_lock() const {
    std::error_code ec;
    fs::last_write_time(qstring_path(lock_->fileName()), fs::file_time_type::clock::now(), ec);
}

bool SingleInstance::ask_holder_to_come_forward(int wait_ms) const {
    const QString name = server_name(data_folder_);
    if (name.isEmpty()) return false;
#ifndef _WIN32
    if (!own_socket(name)) return false;  // not there yet (the holder is starting), or not ours
#endif
    QLocalSocket socket;
    socket.connectToServer(name);
    if (!socket.waitForConnected(wait_ms)) return false;
    socket.write(COME_FORWARD);
    socket.flush();
    if (socket.bytesToWrite() > 0 && !socket.waitForBytesWritten(ANSWER_MS)) return false;
    // The holder answers once it has acted; one that took the message but hangs does not.
    QByteArray answer;
    const QDeadlineTimer deadline(ANSWER_MS);
    while (!answer.contains(CAME_FORWARD) && socket.waitForReadyRead(static_cast<int>(deadline.remainingTime())))
        answer += socket.readAll();
    answer += socket.readAll();
    return answer.contains(CAME_FORWARD);
}

void bring_to_front(QWidget* window) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace proviantor

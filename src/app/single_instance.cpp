#include "single_instance.h"

#include "safe_file.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalSocket>
#include <QThread>
#include <QWidget>

namespace proviantor {

namespace {

QString native(const std::filesystem::path& path) { return QString::fromStdU16String(path.u16string()); }

const QByteArray COME_FORWARD = QByteArrayLiteral("raise\n");

// How long a second start keeps trying to reach the holder of the lock, which may still be
// starting up (locked, not yet listening).
constexpr int REACH_HOLDER_MS = 5000;
constexpr int RETRY_MS = 100;

}  // namespace

SingleInstance::SingleInstance(const std::filesystem::path& data_folder, QObject* parent)
    : QObject(parent), data_folder_(data_folder), lock_(native(data_folder / LOCK_FILE_NAME.toStdString())) {
    // A lock is stale only when its process is gone, however long the program has been running.
    lock_.setStaleLockTime(0);
    connect(&server_, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = server_.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] {
                if (socket->readAll().contains(COME_FORWARD)) emit activation_requested();
            });
        }
    });
}

QString SingleInstance::server_name(const std::filesystem::path& data_folder) {
    QString path = QDir(native(data_folder)).canonicalPath();
    if (path.isEmpty()) path = QDir::cleanPath(QDir(native(data_folder)).absolutePath());
    const QByteArray hash = QCryptographicHash::hash(path.toUtf8(), QCryptographicHash::Sha256).toHex().left(32);
    return QStringLiteral("proviantor-") + QString::fromLatin1(hash);
}

bool SingleInstance::acquire() {
    try {
        create_private_folder(data_folder_);
    } catch (const SaveError&) {
        return true;  // no folder, no lock: saving will report what is wrong
    }
    const QDeadlineTimer deadline(REACH_HOLDER_MS);
    while (true) {
        if (lock_.tryLock(0)) {
            remove_crashed_temporaries();
            listen();
            return true;
        }
        if (lock_.error() != QLockFile::LockFailedError) return true;  // a folder that cannot hold a lock
        if (ask_holder_to_come_forward() || deadline.hasExpired()) return false;
        QThread::msleep(RETRY_MS);
    }
}

// Temporary files of saves that a crash cut short; holding the lock, nobody else is writing them.
void SingleInstance::remove_crashed_temporaries() const {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(data_folder_, ec)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind("data.json.tmp-", 0) == 0) std::filesystem::remove(entry.path(), ec);
    }
}

void SingleInstance::listen() {
    const QString name = server_name(data_folder_);
    QLocalServer::removeServer(name);  // a socket file left by a crashed run; we hold the lock
    server_.setSocketOptions(QLocalServer::UserAccessOption);
    server_.listen(name);
}

bool SingleInstance::ask_holder_to_come_forward() const {
    QLocalSocket socket;
    socket.connectToServer(server_name(data_folder_));
    if (!socket.waitForConnected(RETRY_MS * 5)) return false;
    socket.write(COME_FORWARD);
    socket.flush();
    const bool sent = socket.bytesToWrite() == 0 || socket.waitForBytesWritten(RETRY_MS * 10);
    socket.disconnectFromServer();
    return sent;
}

void bring_to_front(QWidget* window) {
    if (window->isMinimized()) window->setWindowState(window->windowState() & ~Qt::WindowMinimized);
    window->show();
    window->raise();
    window->activateWindow();
}

}  // namespace proviantor

#pragma once
// One writer per data folder: the running program holds a lock file in the folder and listens on
// a local socket named after it; a second start asks that program to come to the front and ends.

#include <QLocalServer>
#include <QLockFile>
#include <QObject>

#include <filesystem>

class QWidget;

namespace proviantor {

class SingleInstance : public QObject {
    Q_OBJECT
public:
    static inline const QString LOCK_FILE_NAME = QStringLiteral("proviantor.lock");

    explicit SingleInstance(const std::filesystem::path& data_folder, QObject* parent = nullptr);

    // True when this process may run on the data folder: it holds the lock now (a lock left by a
    // crashed run is taken over, with the temporary files of its cut-off saves), or the folder
    // cannot hold a lock at all. False when another
    // running program holds it; that program was asked to come to the front.
    bool acquire();

    // The local socket's name: the same for every spelling of the folder's path.
    static QString server_name(const std::filesystem::path& data_folder);

signals:
    // Another start asked this program to come to the front.
    void activation_requested();

private:
    void listen();
    void remove_crashed_temporaries() const;
    bool ask_holder_to_come_forward() const;

    std::filesystem::path data_folder_;
    QLockFile lock_;
    QLocalServer server_;
};

// Shows the window on top, not minimized, with the focus.
void bring_to_front(QWidget* window);

}  // namespace proviantor

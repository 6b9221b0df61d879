// Qt's own texts speak German: the file dialogs that the program opens (Qt's own dialog here,
// since the offscreen platform offers no desktop dialog), their overwrite question, and the
// context menu of an entry field.

#include "kit/dialogs.h"
#include "kit/entry.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace proviantor::kit;

namespace {

// Runs `inspect` on each modal dialog that opens until it closes them all; `inspect` must end
// the dialog it is given.
void on_each_modal(std::function<void(QWidget*)> inspect) {
    // The timer is parented to the application, so it outlives this function and keeps polling for
    // dialogs.
    auto* timer = new QTimer(qApp);
    timer->setInterval(20);
    // `last` remembers the dialog that was already inspected, so a dialog that is still open at
    // the next 20 ms tick is not handed to `inspect` a second time.
    QObject::connect(timer, &QTimer::timeout, timer, [inspect, last = static_cast<QWidget*>(nullptr)]() mutable {
        QWidget* modal = QApplication::activeModalWidget();
        // A tick is skipped when no modal is active, when it is the dialog already seen, or when
        // it is not yet visible.
        if (!modal || modal == last || !modal->isVisible()) return;
        last = modal;
        inspect(modal);
    });
    // The timer stops once the application object is destroyed.
    QObject::connect(qApp, &QObject::destroyed, timer, &QTimer::stop);
    timer->start();
}

QString label_text(QWidget* dialog, const char* name) {
    auto* label = dialog->findChild<QLabel*>(QString::fromLatin1(name));
    // When no label has that object name, a "<missing name>" placeholder is returned, so a failed
    // comparison says which label was absent instead of showing an empty string.
    return label ? label->text() : QStringLiteral("<missing %1>").arg(QString::fromLatin1(name));
}

}  // namespace

TEST(QtTexts, FileDialogsAndTheirOverwriteQuestionAreGerman) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // An empty file with the name that will be chosen makes the save dialog ask the overwrite
    // question.
    QFile existing(folder.filePath("proviantor_export.json"));
    ASSERT_TRUE(existing.open(QIODevice::WriteOnly));
    existing.close();

    QStringList seen;
    QStringList overwrite_buttons;
    QString overwrite_text;
    on_each_modal([&](QWidget* modal) {
        if (auto* dialog = qobject_cast<QFileDialog*>(modal)) {
            // The three labels are read from each file dialog, in the order in which they are
            // compared below.
            seen << label_text(dialog, "lookInLabel") << label_text(dialog, "fileNameLabel")
                 << label_text(dialog, "fileTypeLabel");
            dialog->setDirectory(folder.path());
            dialog->selectFile(QStringLiteral("proviantor_export.json"));
            if (dialog->acceptMode() == QFileDialog::AcceptSave)
                QMetaObject::invokeMethod(dialog, "accept", Qt::QueuedConnection);  // the file exists: Qt asks
            else
                dialog->reject();
        } else if (auto* box = qobject_cast<QMessageBox*>(modal)) {
            overwrite_text = box->text();
            for (QAbstractButton* button : box->buttons()) overwrite_buttons << button->text();
            // Answering Yes lets the save go through to the existing file.
            box->button(QMessageBox::Yes)->click();
        }
    });

    QtDialogs dialogs;
    const FileType json{QStringLiteral("JSON-Datei"), QStringLiteral("*.json")};
    // The suggested name "x.json" is replaced by the file that the inspector selects.
    const auto saved = dialogs.save_as_path(nullptr, QStringLiteral("Exportieren"), QStringLiteral("x.json"), json,
                                            QStringLiteral(".json"));
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(*saved, folder.filePath("proviantor_export.json"));
    EXPECT_FALSE(dialogs.open_path(nullptr, QStringLiteral("Importieren"), json).has_value());

    // There are two triples of labels, one from the save dialog and one from the open dialog, with
    // Qt's "&" mnemonic markers kept.
    EXPECT_EQ(seen, QStringList({"Suchen in:", "Datei&name:", "Dateien des Typs:", "Suchen in:", "Datei&name:", "Dateien des Typs:"}))
        << seen.join(" | ").toStdString();
    EXPECT_TRUE(overwrite_text.contains("existiert bereits")) << overwrite_text.toStdString();
    // The buttons are sorted so that the comparison does not depend on the order in which the box
    // lists them.
    overwrite_buttons.sort();
    EXPECT_EQ(overwrite_buttons, QStringList({"&Ja", "&Nein"})) << overwrite_buttons.join(" | ").toStdString();
}

TEST(QtTexts, EntryContextMenuIsGerman) {
    Entry entry;
    entry.setText(QStringLiteral("Nudeln"));
    // The test takes ownership of the returned menu and deletes it through the unique_ptr.
    std::unique_ptr<QMenu> menu(entry.createStandardContextMenu());
    QStringList texts;
    for (QAction* action : menu->actions())
        if (!action->isSeparator()) texts << action->text().section(QLatin1Char('\t'), 0, 0);
    EXPECT_TRUE(texts.contains("&Kopieren")) << texts.join(" | ").toStdString();
    EXPECT_TRUE(texts.contains("Alles auswählen")) << texts.join(" | ").toStdString();
    EXPECT_FALSE(texts.contains("&Copy"));
}

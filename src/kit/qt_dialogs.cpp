#include "kit/dialogs.h"

#include "kit/page_scroll_area.h"
#include "kit/theme.h"

#include <QDir>
#include <QFileDialog>
#include <QHeaderView>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeView>

#include <algorithm>

namespace proviantor::kit {

namespace {

QString filter_of(const FileType& type) { return QStringLiteral("%1 (%2)").arg(type.label, type.pattern); }

// Message boxes and file dialogs in the kit's font, so that they follow the font scale like
// everything else, and in its palette (the theme gives every window its palette when it is polished).
void take_kit_look(QWidget* dialog) {
    dialog->setFont(Theme::instance().font());
    dialog->setPalette(Theme::instance().window_palette());
}

void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    take_kit_look(&box);
    QPushButton* ok = box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.setDefaultButton(ok);
    box.setEscapeButton(ok);
    box.exec();
}

// The file list and the places beside it within their width at every font scale: the names take
// what the other columns leave, and the places are as wide as their longest name (up to a third
// of the dialog).
void fit_file_views(QFileDialog& dialog) {
    if (auto* files = dialog.findChild<QTreeView*>(QStringLiteral("treeView"))) {
        QHeaderView* header = files->header();
        header->setStretchLastSection(false);
        header->setSectionResizeMode(QHeaderView::ResizeToContents);
        header->setSectionResizeMode(0, QHeaderView::Stretch);
    }
    if (auto* places = dialog.findChild<QListView*>(QStringLiteral("sidebar"))) {
        const int widest = places->sizeHintForColumn(0) + 2 * places->frameWidth() + 4;
        places->setMinimumWidth(std::min(widest, dialog.width() / 3));
    }
}

// Qt's own file dialog rather than the desktop's: it takes the program's appearance and font scale.
// It starts in the home folder, sized to the screen.
void prepare_file_dialog(QFileDialog& dialog, const FileType& type) {
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QDir::home());
    dialog.setNameFilter(filter_of(type));
    take_kit_look(&dialog);
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    resize_dialog(&dialog, QSize(900, 600));
    fit_file_views(dialog);
}

}  // namespace

bool QtDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text, DefaultAnswer default_answer) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    take_kit_look(&box);
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(default_answer == DefaultAnswer::Yes ? yes : no);
    box.setEscapeButton(no);
    box.exec();
    return box.clickedButton() == yes;
}

void QtDialogs::information(QWidget* parent, const QString& title, const QString& text) {
    show_message(parent, QMessageBox::Information, title, text);
}

void QtDialogs::warning(QWidget* parent, const QString& title, const QString& text) {
    show_message(parent, QMessageBox::Warning, title, text);
}

void QtDialogs::error(QWidget* parent, const QString& title, const QString& text) {
    show_message(parent, QMessageBox::Critical, title, text);
}

std::optional<QString> QtDialogs::save_as_path(QWidget* parent, const QString& title, const QString& suggested_name,
                                               const FileType& type, const QString& default_extension) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    prepare_file_dialog(dialog, type);
    QString extension = default_extension;
    if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggested_name);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::open_path(QWidget* parent, const QString& title, const FileType& type) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    prepare_file_dialog(dialog, type);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Öffnen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace proviantor::kit

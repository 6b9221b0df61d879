#include "dialogs.h"

#include "theme.h"

#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

namespace proviantor::kit {

namespace {

QString filter_of(const FileType& type) { return QStringLiteral("%1 (%2)").arg(type.label, type.pattern); }

// Message boxes use the kit's font, so that they follow the widget scaling like everything else.
void show_message(QWidget* parent, QMessageBox::Icon icon, const QString& title, const QString& text) {
    QMessageBox box(icon, title, text, QMessageBox::NoButton, parent);
    box.setFont(Theme::instance().font());
    box.addButton(QStringLiteral("OK"), QMessageBox::AcceptRole);
    box.exec();
}

}  // namespace

bool QtDialogs::ask_yes_no(QWidget* parent, const QString& title, const QString& text) {
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    box.setFont(Theme::instance().font());
    QPushButton* yes = box.addButton(QStringLiteral("Ja"), QMessageBox::YesRole);
    QPushButton* no = box.addButton(QStringLiteral("Nein"), QMessageBox::NoRole);
    box.setDefaultButton(yes);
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
    dialog.setNameFilter(filter_of(type));
    QString extension = default_extension;
    if (extension.startsWith(QLatin1Char('.'))) extension.remove(0, 1);
    dialog.setDefaultSuffix(extension);
    dialog.selectFile(suggested_name);
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Speichern"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

std::optional<QString> QtDialogs::open_path(QWidget* parent, const QString& title, const FileType& type) {
    QFileDialog dialog(parent, title);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(filter_of(type));
    dialog.setLabelText(QFileDialog::Accept, QStringLiteral("Öffnen"));
    dialog.setLabelText(QFileDialog::Reject, QStringLiteral("Abbrechen"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return std::nullopt;
    return dialog.selectedFiles().constFirst();
}

}  // namespace proviantor::kit

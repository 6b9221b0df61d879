/*
 * Remembers the last saved PDF and shows its path. The action button turns into folder_requested
 * with that file's folder, so the latest print's folder opens.
 */
#include "app/print_notice.h"

#include "app/path_qstring.h"
#include "kit/label.h"

namespace proviantor {

PrintNotice::PrintNotice(QWidget* parent) : NoticeLine(QStringLiteral("Ordner öffnen"), SHOWN_FOR, parent) {
    text_label()->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path may be copied
    connect(this, &NoticeLine::action_requested, this, [this] { emit folder_requested(file_.parent_path()); });
}

void PrintNotice::show_saved(const std::filesystem::path& file) {
    file_ = file;
    show_text(QStringLiteral("Gespeichert: ") + path_qstring(file));
}

}  // namespace proviantor

#include "app/print_notice.h"

#include "app/path_qstring.h"
#include "kit/button.h"
#include "kit/constants.h"
#include "kit/label.h"
#include "kit/layout_units.h"

#include <QHBoxLayout>

namespace proviantor {

PrintNotice::PrintNotice(QWidget* parent)
    : QWidget(parent), text_(new kit::Label(QString(), this)), folder_(new kit::Button(QStringLiteral("Ordner öffnen"), this)) {
    auto* row = new QHBoxLayout(this);
    kit::set_unit_margins(row, 18, 0, 18, 6);
    row->setSpacing(0);
    text_->set_font_size(12).set_text_color(kit::TEXT_SECONDARY);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);  // the path may be copied
    row->addWidget(text_, 1);
    kit::add_unit_gap(row, 8);
    folder_->set_width(130).set_corner_radius(8);
    row->addWidget(folder_);
    connect(folder_, &QPushButton::clicked, this, [this] { emit folder_requested(file_.parent_path()); });
    hide();
}

void PrintNotice::show_saved(const std::filesystem::path& file) {
    file_ = file;
    text_->setText(QStringLiteral("Gespeichert: ") + path_qstring(file));
    show();
}

}  // namespace proviantor

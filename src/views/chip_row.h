#pragma once
// The category chips of one list tab: "Alle" and the 11 categories in a grid of four equally wide
// columns, an exclusive choice with radio semantics (kit::ChoiceGroup). Where four columns would
// cut a chip's text (a narrow window, a large font scale), the chips fold into one drop-down
// "Kategorie: …" with the same choices, which the owner places in its toolbar (`drop_down_box`).
// Choosing is reported; the owner decides which is active.

#include "model/listing.h"

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

class QGridLayout;

namespace proviantor {

namespace kit {
class Button;
class ChoiceGroup;
class ComboBox;
}  // namespace kit

class ChipRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 4;

    ChipRow(QWidget* parent, CategoryChoice chosen);

    // The chip texts in chip order: "Alle", then the categories.
    static QStringList chip_texts();
    // The chips in chip order, with their texts.
    const std::vector<std::pair<QString, kit::Button*>>& chips() const { return chips_; }
    kit::Button* chip(const QString& text) const;
    // The drop-down that stands for the chips while they are folded, and the box that holds it,
    // shown only then.
    kit::ComboBox* drop_down() const { return drop_down_; }
    QWidget* drop_down_box() const { return fold_box_; }
    bool folded() const { return folded_; }

    // The chip of this choice active, every other inactive.
    void set_active(CategoryChoice chosen);

signals:
    void chip_clicked(proviantor::CategoryChoice chosen);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // Whether four columns show every chip's whole text at this width.
    bool four_columns_fit(int width) const;
    void apply_spacing();
    void fold(bool folded);
    // Chip 0 is "Alle"; chip i is the category i - 1.
    static CategoryChoice choice_of(int chip);

    QWidget* grid_box_;
    QGridLayout* grid_;
    QWidget* fold_box_;
    kit::ComboBox* drop_down_;
    kit::ChoiceGroup* choices_;
    bool folded_ = false;
    std::vector<std::pair<QString, kit::Button*>> chips_;
};

}  // namespace proviantor

#pragma once
// The row of category chips of one list tab: "Alle" and the 11 categories in a grid of four
// equally wide columns, or of three, two or one where four would cut a chip's text. A chip
// reports its click; the owner decides which chip is active.

#include <QString>
#include <QWidget>

#include <utility>
#include <vector>

namespace proviantor {

namespace kit {
class Button;
}

class ChipRow : public QWidget {
    Q_OBJECT
public:
    static constexpr int COLUMNS = 4;  // where every chip text fits

    ChipRow(QWidget* parent, const QString& chosen);

    // The chip texts in chip order: "Alle", then the categories.
    static QStringList chip_texts();
    // The chips in chip order, with their texts.
    const std::vector<std::pair<QString, kit::Button*>>& chips() const { return chips_; }
    kit::Button* chip(const QString& text) const;

    // The chip with this text active, every other inactive.
    void set_active(const QString& chosen);

    int columns() const { return columns_; }

signals:
    void chip_clicked(const QString& text);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The most columns, up to four, in which every chip shows its whole text at this width.
    int columns_for(int width) const;
    void place_chips(int columns);

    int columns_ = 0;
    std::vector<std::pair<QString, kit::Button*>> chips_;
};

}  // namespace proviantor

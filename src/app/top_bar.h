#pragma once
// The bar above the tabs: logo, title, and at the right the save status, "💾 Speichern", "ⓘ" and
// "⚙ Einstellungen". In its compact form (a low window, a large font scale) its buttons show their
// symbols alone, with their names in tooltips and for screen readers; the app may also leave out
// logo and title and put the bar at the end of the tab strip, so that the header is one line.

#include <QPixmap>
#include <QWidget>

#include <filesystem>

class QLabel;

namespace proviantor {

namespace kit {
class Button;
class Label;
}  // namespace kit

class TopBar : public QWidget {
    Q_OBJECT
public:
    // Without a readable `icon_png` there is no logo.
    TopBar(const std::filesystem::path& icon_png, QWidget* parent = nullptr);

    void set_compact(bool compact);
    bool compact() const { return compact_; }
    void set_brand_shown(bool shown);  // logo and title

    QLabel* logo() const { return logo_; }  // nullptr without a logo
    kit::Label* title() const { return title_; }
    kit::Label* save_status_lbl() const { return status_; }
    kit::Button* save_button() const { return save_; }
    kit::Button* info_button() const { return info_; }
    kit::Button* settings_button() const { return settings_; }

private:
    void draw_logo();

    QPixmap image_;
    QWidget* brand_;  // logo and title
    QLabel* logo_ = nullptr;
    kit::Label* title_;
    kit::Label* status_;
    kit::Button* save_;
    kit::Button* info_;
    kit::Button* settings_;
    bool compact_ = false;
};

}  // namespace proviantor

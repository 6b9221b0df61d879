#pragma once
// The bar above the tabs: logo, title, and at the right the save status, "💾 Speichern", "ⓘ" and
// "⚙ Einstellungen".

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

    QLabel* logo() const { return logo_; }  // nullptr without a logo
    kit::Label* title() const { return title_; }
    kit::Label* save_status_lbl() const { return status_; }
    kit::Button* save_button() const { return save_; }
    kit::Button* info_button() const { return info_; }
    kit::Button* settings_button() const { return settings_; }

private:
    void draw_logo();

    QPixmap image_;
    QLabel* logo_ = nullptr;
    kit::Label* title_;
    kit::Label* status_;
    kit::Button* save_;
    kit::Button* info_;
    kit::Button* settings_;
};

}  // namespace proviantor

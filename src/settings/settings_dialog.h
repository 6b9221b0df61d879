#pragma once
// The settings dialog: the card "Darstellung" (appearance, font scale, scroll speed, rounding,
// export/import/reset) and the card of calorie values. It reads the state and reports every
// choice through a signal; the app stores and applies it. Closing it, by "Fertig", by the
// window's close control or by Escape, is reported as `close_requested`: the app destroys it.

#include "look/appearance_mode.h"
#include "model/plan_state.h"

#include <QDialog>

#include <map>
#include <span>
#include <utility>
#include <vector>

class QBoxLayout;

namespace proviantor {

namespace kit {
class Button;
class ChoiceGroup;
class GentleScrollableFrame;
class Label;
class Slider;
class Switch;
}  // namespace kit

class KcalList;

// The font scale as a percentage of the baseline, and the scroll speed as a percentage, both
// rounded to whole numbers (halves to even).
double font_pct(double scale);
double scroll_pct(double speed);

class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int WIDTH = 936;
    static constexpr int HEIGHT = 880;
    static constexpr double FONT_MIN = 0.75;  // the slider's lower end (the app clamps at 0.7)
    static constexpr double FONT_MAX = 3.0;
    static constexpr double SCROLL_MIN = 0.3;
    static constexpr double SCROLL_MAX = 3.0;

    SettingsDialog(QWidget* parent, const PlanState& state);

    // Shows the stored values in every control of the card "Darstellung" (after the state was
    // replaced while the dialog is open). The calorie list is rebuilt separately.
    void show_state();
    // Colours the appearance buttons: the one of `mode` active, the others inactive.
    void show_appearance(AppearanceMode mode);
    // Checks the font and scroll presets whose values are the stored ones.
    void show_presets();

    KcalList* kcal_list() const { return kcal_list_; }
    const std::map<AppearanceMode, kit::Button*>& appearance_buttons() const { return appearance_buttons_; }
    kit::Slider* font_slider() const { return font_.slider; }
    kit::Label* font_pct_label() const { return font_.percent; }
    kit::Slider* scroll_slider() const { return scroll_.slider; }
    kit::Label* scroll_pct_label() const { return scroll_.percent; }
    kit::Switch* round_switch() const { return round_switch_; }
    kit::Button* done_button() const { return done_button_; }
    kit::GentleScrollableFrame* scroll_frame() const { return frame_; }
    using Presets = std::vector<std::pair<double, kit::Button*>>;
    const Presets& font_presets() const { return font_.presets; }
    const Presets& scroll_presets() const { return scroll_.presets; }

public slots:
    void reject() override;  // the close control and Escape: reported, not acted on

signals:
    void appearance_chosen(AppearanceMode mode);
    void font_scale_chosen(double scale);
    void scroll_speed_chosen(double speed);
    void round_toggled(bool on);
    void export_requested();
    void import_requested();
    void reset_requested();
    void close_requested();

private:
    // The dialog's buttons do not take the focus: a calorie field that has it applies what it
    // shows before a button acts (as it would on losing the focus).
    void apply_focused_field();
    void act(void (SettingsDialog::*signal)());
    void build_display_card(QWidget* content);
    void build_kcal_card(QWidget* content);
    void add_appearance_row(QBoxLayout* card);
    struct Preset {
        QString text;
        double value;
    };
    struct SliderLook {
        QString name;
        double min, max, percent_base, value;
        QString percent;
        double button_width, button_height, button_font_size;
    };
    struct SliderSetting {
        kit::Slider* slider = nullptr;
        kit::Label* percent = nullptr;
        kit::ChoiceGroup* choices = nullptr;
        Presets presets;
    };
    SliderSetting add_slider_setting(QBoxLayout* card, const SliderLook& look, std::span<const Preset> presets);
    void add_font_rows(QBoxLayout* card);
    void add_scroll_rows(QBoxLayout* card);
    void add_data_row(QBoxLayout* card);
    kit::Label* row_label(const QString& text, QWidget* parent);
    void align_label_column();
    void on_scale_drag(double value);
    void on_scale_release(double value);
    void on_scroll_drag(double value);
    void on_scroll_release(double value);
    void set_font_preset(double scale);
    void set_scroll_preset(double speed);

    const PlanState& state_;
    kit::GentleScrollableFrame* frame_ = nullptr;
    kit::Button* done_button_ = nullptr;
    std::map<AppearanceMode, kit::Button*> appearance_buttons_;
    SliderSetting font_;
    SliderSetting scroll_;
    kit::ChoiceGroup* appearance_choices_ = nullptr;
    kit::Switch* round_switch_ = nullptr;
    KcalList* kcal_list_ = nullptr;
    std::vector<kit::Label*> row_labels_;
    static constexpr double ROW_LABEL_WIDTH = 140;  // kit units, where the labels fit
};

}  // namespace proviantor

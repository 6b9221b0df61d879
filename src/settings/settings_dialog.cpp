#include "settings/settings_dialog.h"

#include "kit/button.h"
#include "kit/check_box.h"
#include "kit/choice_group.h"
#include "kit/constants.h"
#include "kit/flow_layout.h"
#include "kit/frame.h"
#include "kit/gentle_scrollable_frame.h"
#include "kit/label.h"
#include "kit/layout_units.h"
#include "kit/page_scroll_area.h"
#include "kit/slider.h"
#include "kit/spoken_text.h"
#include "look/palette.h"
#include "model/finite.h"
#include "model/number_text.h"
#include "settings/kcal_list.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <functional>

namespace proviantor {

namespace {

const QString TITLE = QStringLiteral("Einstellungen");
const QString ROUND_TEXT = QStringLiteral("Einkaufsmengen auf glatte Werte aufrunden (z. B. 7,8 kg → 8 kg)");
const kit::Color INACTIVE_FILL{"gray75", "gray30"};
const kit::Color INACTIVE_TEXT{"gray10", "gray90"};

// The chosen option filled as a chosen tab, the others grey.
void show_choice_colors(kit::Button* button, bool chosen) {
    if (chosen)
        button->set_colors(kit::Color(palette::CHOSEN), kit::Color(palette::ON_CHOSEN))
            .set_hover_color(kit::Color(palette::CHOSEN_HOVER));
    else
        button->set_colors(INACTIVE_FILL, INACTIVE_TEXT).set_hover_color(kit::Color(palette::ACCENT_HOVER));
}

// A stored value may be any finite number, so the percentage stays a double.
double whole_percent(double percent) { return round_half_even(held_finite(percent)); }

QString percent_text(double percent) { return QString::fromStdString(fmt_num(percent)) + QLatin1Char('%'); }

// Reports a slider's moves while the mouse holds it (`drag`) and applies its value when the mouse
// releases it (`release`); a change by keyboard or screen reader, with no mouse involved, is
// shown and applied at once. Changes made by the program itself are made with signals blocked.
class SliderWatch : public QObject {
public:
    SliderWatch(kit::Slider* slider, std::function<void(double)> drag, std::function<void(double)> release)
        : QObject(slider), slider_(slider), drag_(std::move(drag)), release_(std::move(release)) {
        slider->installEventFilter(this);
        connect(slider, &QSlider::valueChanged, this, [this] {
            drag_(slider_->value_f());
            if (!held_ && !slider_->isSliderDown()) release_(slider_->value_f());
        });
        connect(slider, &kit::Slider::released, this, [this](double value) { release_(value); });
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Seen before the slider's own handlers: a press that jumps the handle is a drag too.
        if (event->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            held_ = true;
        else if (event->type() == QEvent::MouseButtonRelease &&
                 static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
            held_ = false;
        return false;
    }

private:
    kit::Slider* slider_;
    std::function<void(double)> drag_, release_;
    bool held_ = false;
};

// A row of the card: a horizontal layout padded 16 left and right.
// A row of a card that wraps onto a second line where the dialog is too narrow for it (large type).
kit::FlowLayout* add_card_row(QBoxLayout* card, double top, double bottom, double gap) {
    auto* row = new kit::FlowLayout;
    kit::set_unit_margins(row, 16, top, 16, bottom);
    row->set_unit_gaps(gap, 6);
    card->addLayout(row);
    return row;
}

kit::Label* card_title(const QString& text, QWidget* parent) {
    auto* title = new kit::Label(text, parent);
    title->set_font_size(15).set_bold(true).set_anchor(Qt::AlignLeft | Qt::AlignVCenter).set_word_wrap(true);
    return title;
}

// Adds `widget` to `card` with margins in kit units.

}  // namespace

kit::Label* SettingsDialog::row_label(const QString& text, QWidget* parent) {
    auto* label = new kit::Label(text, parent);
    label->set_width(ROW_LABEL_WIDTH).set_anchor(Qt::AlignLeft | Qt::AlignVCenter);
    row_labels_.push_back(label);
    return label;
}

double font_pct(double scale) { return whole_percent(scale / kit::FONT_SCALE_BASELINE * 100); }
double scroll_pct(double speed) { return whole_percent(speed * 100); }

SettingsDialog::SettingsDialog(QWidget* parent, const PlanState& state) : QDialog(parent), state_(state) {
    setWindowTitle(TITLE);
    setWindowModality(Qt::ApplicationModal);

    auto* layout = kit::bare_layout<QVBoxLayout>(this);

    // "Fertig" is laid out below the scrolling content, so it is always in view.
    frame_ = new kit::GentleScrollableFrame(this, 0, kit::Color::transparent());
    // A click on the dialog's empty space or a row's "↺" leaves the focus in the calorie field
    // that has it: the field commits only when the focus really leaves it. The area is no Tab stop
    // of its own either: the controls in it are, and it scrolls each into view.
    frame_->area()->setFocusPolicy(Qt::NoFocus);
    layout->addWidget(frame_, 1);
    done_button_ = new kit::Button(QStringLiteral("Fertig"), this);
    done_button_->set_corner_radius(8).set_fg_color(kit::Color(palette::ACCENT)).set_hover_color(kit::Color(palette::ACCENT_HOVER));
    connect(done_button_, &QPushButton::clicked, this, [this] { act(&SettingsDialog::close_requested); });
    kit::add_padded(layout, done_button_, 0, 12, 0, 12, 0, Qt::AlignHCenter);

    build_display_card(frame_->content());
    build_kcal_card(frame_->content());
    frame_->content_layout()->addStretch(1);
    // Return presses the button that has the focus, elsewhere "Fertig" (on a choice too, as on a
    // radio button); in a calorie field it applies the field (the field takes it) and presses
    // nothing. Escape closes, as "Fertig" does.
    for (auto* button : findChildren<QPushButton*>()) {
        const auto* kit_button = qobject_cast<kit::Button*>(button);
        button->setAutoDefault(!(kit_button && kit_button->choice()));
    }
    done_button_->setDefault(true);
    frame_->area()->setAccessibleName(TITLE);
    // Its usual size at the user's scale, within the screen; the rest scrolls inside.
    kit::resize_dialog(this, QSize(WIDTH, HEIGHT));
    // The dialog opens with the focus on the chosen appearance, the first control.
    if (kit::Button* chosen = appearance_choices_->button(appearance_choices_->chosen_id()))
        chosen->setFocus(Qt::OtherFocusReason);
    else
        appearance_buttons_.at(APPEARANCE_MODES.front())->setFocus(Qt::OtherFocusReason);
}

void SettingsDialog::reject() { act(&SettingsDialog::close_requested); }

void SettingsDialog::apply_focused_field() {
    if (QWidget* focus = QApplication::focusWidget(); focus && kcal_list_->isAncestorOf(focus)) focus->clearFocus();
}

void SettingsDialog::act(void (SettingsDialog::*signal)()) {
    apply_focused_field();
    emit (this->*signal)();
}

void SettingsDialog::build_display_card(QWidget* content) {
    auto* card = new kit::Card(content);
    kit::add_padded(frame_->content_layout(), card, 16, 16, 16, 8);
    auto* card_layout = kit::bare_layout<QVBoxLayout>(card);
    kit::add_padded(card_layout, card_title(QStringLiteral("Darstellung"), card), 16, 12, 16, 8);
    add_appearance_row(card_layout);
    add_font_rows(card_layout);
    add_scroll_rows(card_layout);

    round_switch_ = new kit::Switch(ROUND_TEXT, card);
    round_switch_->setChecked(state_.round_qty());
    connect(round_switch_, &QCheckBox::toggled, this, &SettingsDialog::round_toggled);
    kit::add_padded(card_layout, round_switch_, 16, 4, 16, 6);

    add_data_row(card_layout);
    align_label_column();
}

void SettingsDialog::align_label_column() {
    // The labels at the left of the rows share one column, as wide as the widest of them, so that
    // the sliders line up.
    double widest = ROW_LABEL_WIDTH;
    for (kit::Label* label : row_labels_)
        widest = std::max(widest, label->sizeHint().width() / kit::Theme::instance().scaling());
    for (kit::Label* label : row_labels_) label->set_width(std::ceil(widest));
}

void SettingsDialog::add_appearance_row(QBoxLayout* card) {
    kit::FlowLayout* row = add_card_row(card, 2, 2, 4);
    QWidget* parent = card->parentWidget();
    row->addWidget(row_label(QStringLiteral("Erscheinungsbild:"), parent));
    appearance_choices_ = new kit::ChoiceGroup(this);
    for (int i = 0; i < int(APPEARANCE_MODES.size()); ++i) {
        const AppearanceMode mode = APPEARANCE_MODES[std::size_t(i)];
        const std::string_view label = appearance_mode_text(mode);
        auto* button = new kit::Button(QString::fromUtf8(label.data(), qsizetype(label.size())), parent);
        button->set_width(80).set_corner_radius(8).set_hover_color(kit::Color(palette::ACCENT_HOVER));
        appearance_choices_->add(button, i);
        row->addWidget(button);
        appearance_buttons_[mode] = button;
    }
    connect(appearance_choices_, &kit::ChoiceGroup::chosen, this, [this](int id) {
        apply_focused_field();
        emit appearance_chosen(APPEARANCE_MODES[std::size_t(id)]);
    });
    show_appearance(state_.appearance_mode());
}

// A setting with a slider and its presets (font size, scroll speed): a row "Name:", slider and
// percentage, and below it a row of preset buttons of one size: the chosen one shows a check mark.
SettingsDialog::SliderSetting SettingsDialog::add_slider_setting(QBoxLayout* card, const SliderLook& look,
                                                                 std::span<const Preset> presets) {
    QWidget* parent = card->parentWidget();
    SliderSetting setting;
    kit::FlowLayout* row = add_card_row(card, 10, 2, 8);
    row->addWidget(row_label(look.name + QStringLiteral(":"), parent));
    setting.slider = new kit::Slider(look.min, look.max, parent);
    setting.slider->set_width(200).set_percent_base(look.percent_base);
    setting.slider->set_value_f(look.value);
    setting.slider->setAccessibleName(look.name);
    setting.percent = new kit::Label(look.percent, parent);
    setting.percent->set_width(48);
    row->addWidget(setting.slider);
    row->addWidget(setting.percent);

    kit::FlowLayout* preset_row = add_card_row(card, 2, 10, 6);
    setting.choices = new kit::ChoiceGroup(this);
    for (int i = 0; i < int(presets.size()); ++i) {
        auto* button = new kit::Button(presets[i].text, parent);
        button->set_width(look.button_width).set_height(look.button_height).set_corner_radius(8).set_font_size(
            look.button_font_size);
        setting.choices->add(button, i);
        button->setAccessibleName(look.name + QStringLiteral(" ") + kit::spoken_text(presets[i].text));
        preset_row->addWidget(button);
        setting.presets.emplace_back(presets[i].value, button);
    }
    return setting;
}

void SettingsDialog::add_font_rows(QBoxLayout* card) {
    const Preset presets[] = {{QStringLiteral("Klein"), 1.25},
                              {QStringLiteral("Normal (Standard)"), kit::FONT_SCALE_BASELINE},
                              {QStringLiteral("Groß"), 3.0}};
    font_ = add_slider_setting(card,
                               {QStringLiteral("Schriftgröße"), FONT_MIN, FONT_MAX, kit::FONT_SCALE_BASELINE,
                                state_.font_scale(), percent_text(font_pct(state_.font_scale())), 140, 36, 12},
                               presets);
    new SliderWatch(
        font_.slider, [this](double v) { on_scale_drag(v); }, [this](double v) { on_scale_release(v); });
    connect(font_.choices, &kit::ChoiceGroup::chosen, this, [this](int id) { set_font_preset(font_.presets[id].first); });
}

void SettingsDialog::add_scroll_rows(QBoxLayout* card) {
    const Preset presets[] = {{QStringLiteral("Langsam"), 0.5},
                              {QStringLiteral("Normal"), 1.0},
                              {QStringLiteral("Schnell"), 2.0},
                              {QStringLiteral("Sehr schnell"), 3.0}};
    scroll_ = add_slider_setting(card,
                                 {QStringLiteral("Scrollgeschwindigkeit"), SCROLL_MIN, SCROLL_MAX, 1.0,
                                  state_.scroll_speed(), percent_text(scroll_pct(state_.scroll_speed())), 100, 28,
                                  kit::Theme::DEFAULT_FONT_SIZE},
                                 presets);
    new SliderWatch(
        scroll_.slider, [this](double v) { on_scroll_drag(v); }, [this](double v) { on_scroll_release(v); });
    connect(scroll_.choices, &kit::ChoiceGroup::chosen, this,
            [this](int id) { set_scroll_preset(scroll_.presets[id].first); });
    show_presets();
}

void SettingsDialog::add_data_row(QBoxLayout* card) {
    QWidget* parent = card->parentWidget();
    kit::FlowLayout* row = add_card_row(card, 6, 14, 8);
    auto* export_button = new kit::Button(QStringLiteral("⬆ Exportieren"), parent);
    export_button->set_width(140).set_corner_radius(8);
    auto* import_button = new kit::Button(QStringLiteral("⬇ Importieren"), parent);
    import_button->set_width(140).set_corner_radius(8);
    auto* reset_button = new kit::Button(QStringLiteral("⟲ Zurücksetzen"), parent);
    reset_button->set_width(150).set_corner_radius(8).set_fg_color(kit::Color(palette::BAD)).set_hover_color(
        kit::Color(palette::BAD_HOVER));
    // The theme's dark-mode button text is 4.2:1 on BAD; white reaches 5:1.
    reset_button->set_text_color(kit::Color("gray98", "white"));
    connect(export_button, &QPushButton::clicked, this, [this] { act(&SettingsDialog::export_requested); });
    connect(import_button, &QPushButton::clicked, this, [this] { act(&SettingsDialog::import_requested); });
    connect(reset_button, &QPushButton::clicked, this, [this] { act(&SettingsDialog::reset_requested); });
    row->addWidget(export_button);
    row->addWidget(import_button);
    row->addWidget(reset_button);
}

void SettingsDialog::build_kcal_card(QWidget* content) {
    auto* card = new kit::Card(content);
    kit::add_padded(frame_->content_layout(), card, 16, 0, 16, 16);
    auto* card_layout = kit::bare_layout<QVBoxLayout>(card);
    kit::add_padded(card_layout, card_title(QStringLiteral("Kalorienwerte pro Lebensmittel (kcal je 100 g/ml)"), card), 16,
               12, 16, 2);
    auto* subtitle =
        new kit::Label(QStringLiteral("Hier änderbar – in der Vorratsliste werden die Werte nur noch angezeigt."), card);
    subtitle->set_text_color(kit::TEXT_SECONDARY).set_font_size(12).set_anchor(Qt::AlignLeft | Qt::AlignVCenter);
    subtitle->set_word_wrap(true);
    kit::add_padded(card_layout, subtitle, 16, 0, 16, 6);
    // Filled by the app (`build_kcal_list`) once the dialog is remembered.
    kcal_list_ = new KcalList(card, state_);
    kit::add_padded(card_layout, kcal_list_, 16, 0, 16, 14);
}

void SettingsDialog::show_state() {
    show_appearance(state_.appearance_mode());
    {
        const QSignalBlocker quiet(font_.slider);
        font_.slider->set_value_f(state_.font_scale());
    }
    font_.percent->setText(percent_text(font_pct(state_.font_scale())));
    {
        const QSignalBlocker quiet(scroll_.slider);
        scroll_.slider->set_value_f(state_.scroll_speed());
    }
    scroll_.percent->setText(percent_text(scroll_pct(state_.scroll_speed())));
    {
        const QSignalBlocker quiet(round_switch_);
        round_switch_->setChecked(state_.round_qty());
    }
    round_switch_->update();
    show_presets();
}

namespace {

// The number of the preset whose value is `value`, or -1.
int preset_of(const SettingsDialog::Presets& presets, double value) {
    for (std::size_t i = 0; i < presets.size(); ++i)
        if (presets[i].first == value) return int(i);
    return -1;
}

}  // namespace

void SettingsDialog::show_presets() {
    font_.choices->show_chosen(preset_of(font_.presets, state_.font_scale()));
    scroll_.choices->show_chosen(preset_of(scroll_.presets, state_.scroll_speed()));
    // As the appearance buttons: the chosen one filled ACCENT, the others grey.
    for (const Presets* presets : {&font_.presets, &scroll_.presets})
        for (const auto& [value, button] : *presets) {
            show_choice_colors(button, button->isChecked());
        }
}

void SettingsDialog::show_appearance(AppearanceMode mode) {
    appearance_choices_->show_chosen(int(std::find(APPEARANCE_MODES.begin(), APPEARANCE_MODES.end(), mode) -
                                         APPEARANCE_MODES.begin()));
    for (const auto& [shown, button] : appearance_buttons_) {
        show_choice_colors(button, shown == mode);
    }
}

void SettingsDialog::on_scale_drag(double value) { font_.percent->setText(percent_text(font_pct(value))); }

void SettingsDialog::on_scale_release(double value) {
    on_scale_drag(value);
    emit font_scale_chosen(value);
    show_presets();
}

void SettingsDialog::on_scroll_drag(double value) { scroll_.percent->setText(percent_text(scroll_pct(value))); }

void SettingsDialog::on_scroll_release(double value) {
    on_scroll_drag(value);
    emit scroll_speed_chosen(value);
    show_presets();
}

void SettingsDialog::set_font_preset(double scale) {
    apply_focused_field();
    {
        const QSignalBlocker quiet(font_.slider);
        font_.slider->set_value_f(scale);
    }
    font_.percent->setText(percent_text(font_pct(scale)));
    emit font_scale_chosen(scale);
    show_presets();
}

void SettingsDialog::set_scroll_preset(double speed) {
    apply_focused_field();
    {
        const QSignalBlocker quiet(scroll_.slider);
        scroll_.slider->set_value_f(speed);
    }
    scroll_.percent->setText(percent_text(scroll_pct(speed)));
    emit scroll_speed_chosen(speed);
    show_presets();
}

}  // namespace proviantor

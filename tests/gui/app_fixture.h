#pragma once
// The real ProviantorApp in its own main window, in a temporary home at a fixed time, with
// scripted dialogs; the window is shown and active so that focus events arrive.

#include "app/platform.h"
#include "app/proviantor_app.h"
#include "app/top_bar.h"
#include "kit/button.h"
#include "kit/dialogs.h"
#include "kit/focus_ring.h"
#include "kit/gentle_scrollable_frame.h"
#include "support/scripted_dialogs.h"
#include "kit/theme.h"
#include "model/state_file.h"
#include "settings/settings_dialog.h"
#include "temp_home.h"

#include <QGuiApplication>
#include <QMainWindow>
#include <QScreen>
#include <QTest>
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>

#include <sys/stat.h>

namespace proviantor::test_support {

inline std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    return buffer.str();
}

// A file's permission bits (0 where it is missing).
inline unsigned mode_of(const std::filesystem::path& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? static_cast<unsigned>(info.st_mode & 07777) : 0u;
}

inline void write_state_file(const std::string& text) {
    std::filesystem::create_directories(STATE_DIR());
    std::ofstream(STATE_FILE(), std::ios::binary) << text;
}

// Waits until `label` wraps within `card` less its padding, as the overview sets it a moment
// after building and after every resize.
inline bool wraps_within_card(const QWidget* label, const QWidget* card) {
    return QTest::qWaitFor([&] { return std::abs(label->maximumWidth() - (card->width() - 32)) <= 2; });
}

// One man, 5 kg of Nudeln and a food of his own ("Kekse").
inline constexpr const char* MAN_WITH_OWN_BISCUITS = R"({"household": {"erw_m2650": 1}, "stock": {"nudeln": 5000},
    "customItems": [{"id": "custom_1", "name": "Kekse", "category": "Süßes & Brotaufstriche",
                     "unit": "g", "kcal100": 450.0, "weekQty": 100.0, "isCustom": true}]})";

class AppTest : public ::testing::Test {
protected:
    void SetUp() override { override_resource_dir(PROVIANTOR_SOURCE_DIR); }
    void TearDown() override {
        // Closed first, as the real program does, so that a focused field commits while the
        // window is still whole.
        if (root) root->close();
        root.reset();
        override_resource_dir({});
        // The app sets the kit's process-wide appearance, scaling and scroll speed from its state.
        kit::Theme::instance().set_appearance_mode(AppearanceMode::System);
        kit::Theme::instance().set_scaling(1.0);
        kit::GentleScrollableFrame::scroll_multiplier = 1.0;
        kit::FocusRing::set_keyboard_mode(false);  // as a new program starts
    }

    // `instance`: the data folder's lock, as the real program passes it (none: the program may write).
    void start(SingleInstance* instance = nullptr) {
        root = std::make_unique<QMainWindow>();
        app = new ProviantorApp(root.get(), dialogs, instance);
        root->show();
        root->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(root.get()));
    }

    // The window starts maximized a moment after it is shown; without a window manager it covers
    // the screen's available area instead.
    bool wait_until_maximized() {
        const QSize available = QGuiApplication::primaryScreen()->availableGeometry().size();
        return QTest::qWaitFor([&] { return root->isMaximized() || root->frameGeometry().size() == available; });
    }

    // Opens the settings as a click on their button in the top bar does.
    SettingsDialog* open_settings() {
        QTest::mouseClick(app->top_bar->settings_button(), Qt::LeftButton);
        SettingsDialog* dialog = app->settings().settings_dialog();
        EXPECT_NE(dialog, nullptr);
        if (dialog) {
            EXPECT_TRUE(QTest::qWaitForWindowActive(dialog));
        }
        return dialog;
    }

    TempHome home;
    kit::ScriptedDialogs dialogs;
    std::unique_ptr<QMainWindow> root;
    ProviantorApp* app = nullptr;  // a child of root
};

}  // namespace proviantor::test_support

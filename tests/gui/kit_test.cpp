/*
 * Tests of the kit's colours, theme and scaling. Named colours resolve to grey values and hex
 * codes, and a Color pair picks its light or dark member. Signal colours keep their contrast
 * ratios on the surfaces they appear on. The shared Theme reports an effective mode change once,
 * and widgets follow both the mode and the scaling.
 */
#include "kit/button.h"
#include "kit/color.h"
#include "kit/constants.h"
#include "kit/frame.h"
#include "kit/label.h"
#include "kit/palette_green.h"
#include "kit/row_palette.h"
#include "kit/text_colors.h"
#include "kit/theme.h"
#include "widget_probes.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace proviantor::kit;

TEST(Kit, ColourNamesFollowTheX11GreyScale) {
    const struct {
        const char* name;
        int value;
    } cases[] = {{"gray0", 0}, {"gray14", 36}, {"gray17", 43}, {"gray30", 77}, {"gray50", 127},
                 {"gray86", 219}, {"gray92", 235}, {"grey100", 255}};
    // Each grey name maps to an equal RGB triple; gray50 expects 127, not the 128 that rounding
    // 127.5 would give, so the table is checked value by value.
    for (const auto& c : cases) EXPECT_EQ(named_color(c.name), QColor(c.value, c.value, c.value)) << c.name;
    EXPECT_EQ(named_color("#2c5b3a"), QColor(0x2c, 0x5b, 0x3a));
    // No name lies past 100, so the lookup yields an invalid QColor rather than a fallback colour.
    EXPECT_FALSE(named_color("gray101").isValid());

    // The first name serves the light appearance and the second the dark one, as resolve(false)
    // and resolve(true) show.
    const Color pair("gray86", "gray17");
    EXPECT_EQ(pair.resolve(false), QColor(219, 219, 219));
    EXPECT_EQ(pair.resolve(true), QColor(43, 43, 43));
    EXPECT_EQ(Color::transparent().resolve(false).alpha(), 0);
}

// Each legible form of a signal colour keeps its ratio in both appearances: large text 3:1 and
// ordinary text 4.5:1 on the cards and the list areas, the fill of a bar 3:1 on the track.
TEST(Kit, SignalColoursAreLegibleOnWhatTheyAreShownOn) {
    using proviantor::palette::Signal;
    using proviantor::test_support::contrast;
    for (Signal signal : {Signal::Accent, Signal::Good, Signal::Warn, Signal::Bad, Signal::Water}) {
        SCOPED_TRACE(static_cast<int>(signal));
        for (bool dark : {false, true}) {
            for (const Color& behind : {green::FRAME_TOP, SCROLL_BG}) {
                EXPECT_GE(contrast(large_text_color(signal).resolve(dark), behind.resolve(dark)), 3.0) << dark;
                EXPECT_GE(contrast(text_color(signal).resolve(dark), behind.resolve(dark)), 4.5) << dark;
            }
            EXPECT_GE(contrast(graphic_color(signal).resolve(dark), green::TRACK.resolve(dark)), 3.0) << dark;
        }
    }
}

TEST(Kit, EffectiveModeChangesAreNoticedOnceAndWidgetsFollow) {
    Theme& theme = Theme::instance();
    // Theme is a singleton that outlives each test, so the mode is set to Light first to give a
    // known start before the spy is attached.
    theme.set_appearance_mode(proviantor::AppearanceMode::Light);
    Frame frame;
    const QColor light_fill = frame.fill();
    QSignalSpy notices(&theme, &Theme::effective_mode_changed);

    theme.set_appearance_mode(proviantor::AppearanceMode::Dark);
    // The repeated call leaves the effective mode unchanged, so the spy must still hold exactly
    // one notice.
    theme.set_appearance_mode(proviantor::AppearanceMode::Dark);
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Dark");
    EXPECT_TRUE(theme.dark());
    // The frame follows without being touched, its fill becoming gray17, the dark member of its
    // colour.
    EXPECT_EQ(frame.fill(), QColor(43, 43, 43));
    EXPECT_EQ(current_row_palette(), dark_row_palette());

    // "System" follows the platform, which is light offscreen.
    theme.set_appearance_mode(proviantor::AppearanceMode::System);
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(1).at(0).toString(), "Light");
    EXPECT_EQ(frame.fill(), light_fill);
    EXPECT_EQ(current_row_palette(), light_row_palette());
}

TEST(Kit, WidgetsApplyTheScalingToTheirSizesAgainWhenItChanges) {
    Theme& theme = Theme::instance();
    // The scaling is set before the widgets are made, so their first sizes already carry it:
    // 150x28 times 1.5 gives 225x42.
    theme.set_scaling(1.5);
    Button button("⚙ Einstellungen");
    button.set_width(150).set_height(28);
    Label label("Proviantor");
    label.set_font_size(21);
    EXPECT_EQ(button.minimumSizeHint(), QSize(225, 42));
    EXPECT_EQ(label.font().pixelSize(), 32);  // 31.5 to the even neighbour

    // Rescaling works from the base sizes, not the scaled ones: 150x28 times 3 is 450x84 and 21
    // times 3 is 63, where 225 times 3 would give 675.
    theme.set_scaling(3.0);
    EXPECT_EQ(button.minimumSizeHint(), QSize(450, 84));
    EXPECT_EQ(button.height(), 84);
    EXPECT_EQ(label.font().pixelSize(), 63);
    // Restores the scaling this test set at its start, since the singleton carries it into later
    // tests.
    theme.set_scaling(1.5);
}

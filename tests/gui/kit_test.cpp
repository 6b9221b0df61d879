#include "button.h"
#include "color.h"
#include "frame.h"
#include "label.h"
#include "row_palette.h"
#include "theme.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

using namespace proviantor::kit;

TEST(Kit, ColourNamesFollowTheX11GreyScale) {
    const struct {
        const char* name;
        int value;
    } cases[] = {{"gray0", 0}, {"gray14", 36}, {"gray17", 43}, {"gray30", 77}, {"gray50", 127},
                 {"gray86", 219}, {"gray92", 235}, {"grey100", 255}};
    for (const auto& c : cases) EXPECT_EQ(named_color(c.name), QColor(c.value, c.value, c.value)) << c.name;
    EXPECT_EQ(named_color("#2c5b3a"), QColor(0x2c, 0x5b, 0x3a));
    EXPECT_FALSE(named_color("gray101").isValid());

    const Color pair("gray86", "gray17");
    EXPECT_EQ(pair.resolve(false), QColor(219, 219, 219));
    EXPECT_EQ(pair.resolve(true), QColor(43, 43, 43));
    EXPECT_EQ(Color::transparent().resolve(false).alpha(), 0);
}

TEST(Kit, EffectiveModeChangesAreNoticedOnceAndWidgetsFollow) {
    Theme& theme = Theme::instance();
    theme.set_appearance_mode("Light");
    Frame frame;
    const QColor light_fill = frame.fill();
    QSignalSpy notices(&theme, &Theme::effective_mode_changed);

    theme.set_appearance_mode("Dark");
    theme.set_appearance_mode("Dark");
    ASSERT_EQ(notices.count(), 1);
    EXPECT_EQ(notices.at(0).at(0).toString(), "Dark");
    EXPECT_TRUE(theme.dark());
    EXPECT_EQ(frame.fill(), QColor(43, 43, 43));
    EXPECT_EQ(_tk_colors(), dark_row_palette());

    // "System" follows the platform, which is light offscreen.
    theme.set_appearance_mode("System");
    ASSERT_EQ(notices.count(), 2);
    EXPECT_EQ(notices.at(1).at(0).toString(), "Light");
    EXPECT_EQ(frame.fill(), light_fill);
    EXPECT_EQ(_tk_colors(), light_row_palette());
}

TEST(Kit, WidgetsApplyTheScalingToTheirSizesAgainWhenItChanges) {
    Theme& theme = Theme::instance();
    theme.set_scaling(1.5);
    Button button("⚙ Einstellungen");
    button.set_width(150).set_height(28);
    Label label("Proviantor");
    label.set_font_size(21);
    EXPECT_EQ(button.minimumSizeHint(), QSize(225, 42));
    EXPECT_EQ(label.font().pixelSize(), 32);  // 31.5 to the even neighbour

    theme.set_scaling(3.0);
    EXPECT_EQ(button.minimumSizeHint(), QSize(450, 84));
    EXPECT_EQ(button.height(), 84);
    EXPECT_EQ(label.font().pixelSize(), 63);
    theme.set_scaling(1.5);
}

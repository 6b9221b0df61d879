/*
 * Checks the row controls of the kit lists on their own, without the program: how the row font
 * grows with the scale, and how a ListTable draws and handles one food row. A small model stands
 * in for a food row and records every press that the delegate reports through PressRole, in place
 * of storing it. Mouse input, hover drawing, palette changes and the screen reader's actions all
 * end in that same press list, so its contents show which path acted. The checks read the table's
 * own cursor and grabbed pixels.
 */
#include "kit/constants.h"
#include "kit/list_roles.h"
#include "kit/list_table.h"
#include "kit/row_delegate.h"
#include "kit/row_palette.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QStandardItemModel>
#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

using namespace proviantor::kit;

// The font is base times scale, rounded half to even and at least 9 points: 0.75 × 13 = 9.75 gives
// 10, 0.75 × 12 = 9 gives 9, and 1.5 × 13 = 19.5 goes to the even 20.
TEST(RowFont, BaseTimesFontScaleRoundedHalfToEvenAtLeastNine) {
    const struct {
        double scale;
        int base13, base12;
    } cases[] = {{0.7, 9, 9}, {0.75, 10, 9}, {1.0, 13, 12}, {1.25, 16, 15}, {1.5, 20, 18}, {2.0, 26, 24}, {3.0, 39, 36}};
    for (const auto& c : cases) {
        EXPECT_EQ(row_font_points(c.scale, 13), c.base13) << c.scale;
        EXPECT_EQ(row_font_points(c.scale, 12), c.base12) << c.scale;
    }
    // NaN gives the 9-point floor, with the default base.
    EXPECT_EQ(row_font_points(std::numeric_limits<double>::quiet_NaN()), 9);
    // The same rounding applies to scaled_font: 1.5 × 13 gives 20 points, in bold.
    const QFont font = scaled_font(1.5, 13, true);
    EXPECT_EQ(font.family(), "Helvetica");
    EXPECT_EQ(font.pointSize(), 20);
    EXPECT_TRUE(font.bold());
}

namespace {

// One food row: a box, a name, a unit button and a disabled button; presses are counted.
class OneRow : public QStandardItemModel {
public:
    // Every cell is marked as a Food row with its own CellKind; only the fourth cell has its
    // button disabled. The flags leave the cells enabled but neither selectable nor editable, and
    // the first cell carries an unchecked check state.
    OneRow() : QStandardItemModel(1, 4) {
        const CellKind kinds[] = {CellKind::Tick, CellKind::Name, CellKind::UnitButton, CellKind::DeleteButton};
        const char* texts[] = {"", "Nudeln", "kg", "✕"};
        for (int c = 0; c < 4; ++c) {
            auto* cell = new QStandardItem(QString::fromUtf8(texts[c]));
            cell->setData(int(RowKind::Food), RowKindRole);
            cell->setData(int(kinds[c]), CellKindRole);
            cell->setData(c != 3, ButtonEnabledRole);
            cell->setFlags(Qt::ItemIsEnabled);
            if (c == 0) cell->setData(Qt::Unchecked, Qt::CheckStateRole);
            setItem(0, c, cell);
        }
    }
    // A press is recorded by its column and not passed on; every other role is stored as usual.
    bool setData(const QModelIndex& index, const QVariant& value, int role) override {
        if (role == PressRole) {
            presses.push_back(index.column());
            return true;
        }
        return QStandardItemModel::setData(index, value, role);
    }
    // Holds the columns that were pressed, in order.
    std::vector<int> presses;
};

}  // namespace

TEST(ListTable, ButtonsActOnThePressInTheirPaletteAndDisabledOnesDoNothing) {
    ListTable table;
    OneRow model;
    table.set_columns({{CellKind::Tick, 2}, {CellKind::Name, 20}, {CellKind::UnitButton, 4}, {CellKind::DeleteButton, 3}});
    table.setModel(&model);
    table.set_looks(light_row_palette(), 1.5);
    table.resize(800, 300);
    table.show();
    // The window must be exposed before the geometry and the grabbed pixels below mean anything.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&table));
    auto* delegate = static_cast<RowDelegate*>(table.itemDelegate());
    // Returns the centre of the control that the delegate draws inside the cell, not the centre of
    // the cell itself.
    auto centre = [&](int column) {
        const QModelIndex index = model.index(0, column);
        return delegate->control_rect(table.visualRect(index), index).center();
    };

    QTest::mousePress(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
    EXPECT_EQ(model.presses, std::vector<int>{2}) << "on the press, not on the release";
    QTest::mouseRelease(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre(2));
    // A full click on the disabled button in the fourth column adds no press.
    QTest::mouseClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, centre(3));
    EXPECT_EQ(model.presses, std::vector<int>{2}) << "a disabled button does nothing";

    // The pointer over a button: a hand and the muted colour behind the text; the next
    // palette shows at once.
    QTest::mouseMove(table.viewport(), centre(2));
    EXPECT_EQ(table.viewport()->cursor().shape(), Qt::PointingHandCursor);
    const QImage hovered = table.viewport()->grab().toImage();
    // The pixel 8 px above the centre lies in the button's background, above its text.
    EXPECT_EQ(QColor(hovered.pixel(centre(2) + QPoint(0, -8))), light_row_palette().muted);
    table.set_looks(dark_row_palette(), 1.5);
    QTest::mouseMove(table.viewport(), centre(1));
    const QImage dark = table.viewport()->grab().toImage();
    // After the switch to the dark palette, and with the pointer moved off the unit button, that
    // button shows the dark entry background without any hover colour.
    EXPECT_EQ(QColor(dark.pixel(centre(2) + QPoint(0, -8))), dark_row_palette().entry_bg);
    QTest::mouseMove(table.viewport(), centre(3));
    // The disabled button gives no hand cursor.
    EXPECT_EQ(table.viewport()->cursor().shape(), Qt::ArrowCursor);

    // To a screen reader the box is a check box and the unit a button; their actions press them.
    QAccessibleInterface* access = QAccessible::queryAccessibleInterface(&table);
    ASSERT_NE(access, nullptr);
    QAccessibleInterface* box = access->tableInterface()->cellAt(0, 0);
    QAccessibleInterface* unit = access->tableInterface()->cellAt(0, 2);
    QAccessibleInterface* disabled = access->tableInterface()->cellAt(0, 3);
    EXPECT_EQ(box->role(), QAccessible::CheckBox);
    EXPECT_TRUE(box->state().checkable);
    EXPECT_EQ(unit->role(), QAccessible::Button);
    EXPECT_EQ(unit->text(QAccessible::Name), "kg");
    EXPECT_TRUE(disabled->state().disabled);
    box->actionInterface()->doAction(QAccessibleActionInterface::toggleAction());
    unit->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    disabled->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
    // The list is the mouse press on the unit column, then the box's toggle reported as a press on
    // column 0, then the unit button's press action; the disabled button's action adds nothing.
    EXPECT_EQ(model.presses, (std::vector<int>{2, 0, 2}));
}

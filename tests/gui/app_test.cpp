/*
 * GUI tests that drive the whole program through the AppTest fixture. start() opens the program,
 * `root` is its window, `app` its program object, and `dialogs` both records each dialog shown and
 * supplies queued answers such as yes_no_answers. The tests check the first start, the shell's
 * tabs and top bar, font scaling, a missing icon, the timing of the save status, a data folder
 * that cannot be written, the order of field commit and state write on closing, and the read-only
 * information dialog.
 */
#include "app_fixture.h"

#include "app/info_dialog.h"
#include "app/top_bar.h"
#include "default_state_text.h"
#include "kit/button.h"
#include "kit/entry.h"
#include "kit/label.h"
#include "kit/tab_view.h"
#include "kit/text_box.h"
#include "kit/theme.h"
#include "model/environment.h"
#include "model/json_text.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QScreen>
#include <QTabBar>
#include <QTimer>

#include <chrono>

using namespace proviantor;
using test_support::AppTest;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;

// On a first start the program writes only the marker ".shortcut_asked" with "1". The state file
// appears only when the window closes, and it then holds the default state.
TEST_F(AppTest, FirstStartWritesOnlyTheMarkerAndClosingWritesTheDefaultState) {
    start();
    EXPECT_FALSE(fs::exists(STATE_FILE()));
    EXPECT_EQ(test_support::read_text(STATE_DIR() / ".shortcut_asked"), "1");
    // A question would come on a timer started with the window; one of the same length started
    // now fires after it.
    bool question_due = false;
    // This timer starts after the program's own question timer with the same length, so it fires
    // later. By the time it fires, any shortcut question would already have been shown.
    QTimer::singleShot(ProviantorApp::SHORTCUT_QUESTION_MS, [&question_due] { question_due = true; });
    ASSERT_TRUE(QTest::qWaitFor([&question_due] { return question_due; }, 5000));
    EXPECT_TRUE(dialogs.shown.empty()) << "a development build asks no shortcut question";

    // close() returns true only when the window accepted its close event.
    EXPECT_TRUE(root->close());
    EXPECT_EQ(test_support::read_text(STATE_FILE()), test_support::DEFAULT_STATE_TEXT);
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(AppTest, ShellHasTheTopBarAndTheTabsInOrder) {
    start();
    EXPECT_EQ(root->windowTitle(), "Proviantor");
    EXPECT_EQ(root->minimumSize(), QSize(1100, 700));
    EXPECT_EQ(app->outer_tabs->tab_names(),
              QStringList({"Übersicht", "Haushalt einstellen", "Vorhandene Vorräte", "Einkaufsliste", "Haltbarkeit"}));
    EXPECT_EQ(app->outer_tabs->current(), "Übersicht");
    // Every tab name must resolve to a widget, not to nullptr.
    for (const QString& name : app->outer_tabs->tab_names()) EXPECT_NE(app->outer_tabs->tab(name), nullptr);
    app->show_household_tab();
    EXPECT_EQ(app->outer_tabs->current(), "Haushalt einstellen");

    ASSERT_NE(app->top_bar->logo(), nullptr);
    EXPECT_TRUE(root->testAttribute(Qt::WA_SetWindowIcon));
    EXPECT_FALSE(root->windowIcon().isNull());
    EXPECT_EQ(app->top_bar->save_button()->text(), "💾 Speichern");
    EXPECT_EQ(app->top_bar->info_button()->text(), "ⓘ");
    EXPECT_EQ(app->top_bar->settings_button()->text(), "⚙ Einstellungen");
    // From left to right: logo, title, status, save, info, settings.
    const QList<QWidget*> order = {app->top_bar->logo(), app->top_bar->title(), app->save_status_lbl,
                                   app->top_bar->save_button(), app->top_bar->info_button(),
                                   app->top_bar->settings_button()};
    // Each x is mapped into the top bar's coordinates so that widgets in nested layouts can be
    // compared. Each widget in `order` must lie to the right of the one before it.
    auto x_in_bar = [this](const QWidget* w) { return w->mapTo(app->top_bar, QPoint(0, 0)).x(); };
    for (int i = 1; i < order.size(); ++i) EXPECT_LT(x_in_bar(order[i - 1]), x_in_bar(order[i])) << i;
}

// At 1.5 the settings button is qRound(150*1.5)=225 wide and the title font is 32 px. At 3.0 the
// bar is compact, the button is square with only "⚙", and the font is 63 px. The accessible name
// stays "Einstellungen" in both cases.
TEST_F(AppTest, StoredFontScaleSetsTheScalingAndTheMaximumSizeStaysTheScreens) {
    // At 3.0 the header is compact, so that it takes at most a fifth of the window's height.
    for (const auto& [scale, compact] : {std::pair{1.5, false}, std::pair{3.0, true}}) {
        SCOPED_TRACE(scale);
        test_support::write_state_file(R"({"household": {}, "fontScale": )" + std::to_string(scale) + "}");
        start();
        ASSERT_TRUE(wait_until_maximized());
        EXPECT_DOUBLE_EQ(kit::Theme::instance().scaling(), scale);
        EXPECT_EQ(app->top_bar->compact(), compact);
        kit::Button* settings = app->top_bar->settings_button();
        EXPECT_EQ(settings->minimumSizeHint().width(), compact ? settings->height() : qRound(150 * scale));
        EXPECT_EQ(settings->text(), compact ? "⚙" : "⚙ Einstellungen");
        EXPECT_EQ(settings->accessibleName(), "Einstellungen");
        EXPECT_EQ(app->top_bar->title()->font().pixelSize(), qRound(21 * scale));
        // The maximum size is the screen's size, but never less than the 1100x700 minimum.
        EXPECT_EQ(root->maximumSize(), root->screen()->size().expandedTo(root->minimumSize()));
        // Destroying the window lets the next scale start from a fresh program.
        root.reset();
    }
}

TEST_F(AppTest, WithoutTheIconFileThereIsNoLogoAndTheProgramWorks) {
    // The resource folder is pointed at the empty home, so the icon file is not found.
    override_resource_dir(home.path());
    start();
    EXPECT_EQ(app->top_bar->logo(), nullptr);
    EXPECT_FALSE(root->testAttribute(Qt::WA_SetWindowIcon));
    QTest::mouseClick(app->top_bar->save_button(), Qt::LeftButton);
    EXPECT_TRUE(fs::exists(STATE_FILE()));
    EXPECT_TRUE(app->save_status_lbl->text().startsWith("Gespeichert ✓ "));
}

TEST_F(AppTest, ManualSaveShowsTheTimeAndTheFirstTimerEmptiesTheSecondText) {
    using namespace std::chrono;
    auto at = sys_days{March / 7 / 2025} + hours(9) + minutes(14) + seconds(5);
    // The fixed clock makes the status text predictable: "09:14:05".
    override_clock([&at] { return at; });
    start();
    constexpr int SHOWN_MS = 1000;  // the status's time, shortened from 3 s
    app->files().set_save_status_ms(SHOWN_MS);

    QTest::mouseClick(app->top_bar->save_button(), Qt::LeftButton);
    EXPECT_EQ(app->save_status_lbl->text(), "Gespeichert ✓ 09:14:05");
    EXPECT_EQ(test_support::read_text(STATE_FILE()), test_support::DEFAULT_STATE_TEXT);

    // The second press comes halfway through the first text's time, two seconds later by the clock.
    QString second_text;
    QElapsedTimer since_second;
    // At 500 ms the clock moves to 09:14:07 and the button is pressed again, and the second text
    // and its start time are recorded.
    QTimer::singleShot(SHOWN_MS / 2, [&] {
        at += seconds(2);
        QTest::mouseClick(app->top_bar->save_button(), Qt::LeftButton);
        second_text = app->save_status_lbl->text();
        since_second.start();
    });
    // The first press's timer fires about half the time after the second text appeared.
    ASSERT_TRUE(QTest::qWaitFor([&] { return since_second.isValid() && app->save_status_lbl->text().isEmpty(); }, 5000));
    EXPECT_EQ(second_text, "Gespeichert ✓ 09:14:07");
    EXPECT_LT(since_second.elapsed(), SHOWN_MS * 9 / 10) << "emptied by the first press's timer, not by its own";
}

TEST_F(AppTest, UnwritableDataFolderIsReportedOnceAndClosingAsks) {
    // A file where the data folder belongs: nothing can be written there, not even as root.
    std::ofstream(STATE_DIR()) << "in the way";
    start();

    EXPECT_FALSE(app->files().save());
    EXPECT_FALSE(app->files().save());
    // Two failed saves in a row show the error only once.
    ASSERT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 1);
    const QStringList lines = dialogs.shown.back().text.split('\n');
    // The message line is followed by one non-empty line with the error's detail.
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], "Die Daten konnten nicht gespeichert werden:");
    EXPECT_FALSE(lines[1].isEmpty());

    // A write that succeeds re-arms the message.
    fs::remove(STATE_DIR());
    EXPECT_TRUE(app->files().save());
    // remove_all is needed because the folder now holds the saved file.
    fs::remove_all(STATE_DIR());
    std::ofstream(STATE_DIR()) << "in the way";
    EXPECT_FALSE(app->files().save());
    EXPECT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 2);

    // Closing: the error, then the question; "no" keeps the window, "yes" closes it.
    dialogs.yes_no_answers = {false, true};
    // Closing saves, shows the error a third time, then asks the question; "no" makes close()
    // return false.
    EXPECT_FALSE(root->close());
    EXPECT_TRUE(root->isVisible());
    EXPECT_EQ(dialogs.count(Kind::Error, "Speichern fehlgeschlagen"), 3);
    EXPECT_EQ(dialogs.shown.back().kind, Kind::YesNo);
    EXPECT_TRUE(root->close());
    EXPECT_FALSE(root->isVisible());
}

TEST_F(AppTest, ClosingLetsTheFocusedFieldCommitBeforeTheStateIsWritten) {
    start();
    // The entry is placed on the overview tab so it can hold the keyboard focus when the window
    // closes.
    auto* entry = new kit::Entry(app->outer_tabs->tab(ProviantorApp::TAB_OVERVIEW));
    app->outer_tabs->tab(ProviantorApp::TAB_OVERVIEW)->layout()->addWidget(entry);
    entry->show();
    entry->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
    // The typed text is not committed until the entry loses focus.
    QTest::keyClicks(entry, "2,5");

    int commits = 0;
    bool file_existed_at_commit = true;
    // The state file does not exist before closing, so false here means the commit came before the
    // state was written.
    QObject::connect(entry, &kit::Entry::committed, [&] {
        ++commits;
        file_existed_at_commit = fs::exists(STATE_FILE());
    });
    EXPECT_TRUE(root->close());
    EXPECT_EQ(commits, 1);
    EXPECT_FALSE(file_existed_at_commit);
    EXPECT_TRUE(fs::exists(STATE_FILE()));
}

TEST_F(AppTest, InformationDialogShowsItsTextReadOnly) {
    start();
    QTest::mouseClick(app->top_bar->info_button(), Qt::LeftButton);
    // The dialog is found as a child of the window.
    auto* dialog = root->findChild<InfoDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Über den Proviantor");
    EXPECT_EQ(dialog->windowModality(), Qt::ApplicationModal);

    const QString text = dialog->text_box()->toPlainText();
    const QStringList paragraphs = text.split("\n\n");
    // The opening paragraph, one paragraph per tab (the fifth, "Haltbarkeit", too), the settings,
    // the keys and the closing paragraph.
    ASSERT_EQ(paragraphs.size(), 9);
    EXPECT_TRUE(paragraphs[0].endsWith("Die App hat fünf Hauptreiter:"));
    const QStringList headings = {"ÜBERSICHT", "HAUSHALT EINSTELLEN", "VORHANDENE VORRÄTE", "EINKAUFSLISTE",
                                  "HALTBARKEIT", "EINSTELLUNGEN (Zahnrad)", "TASTENKÜRZEL"};
    for (int i = 0; i < headings.size(); ++i) EXPECT_EQ(paragraphs[i + 1].section('\n', 0, 0), headings[i]);
    // The text has exactly five " – " dashes.
    EXPECT_EQ(text.count(" – "), 5);
    EXPECT_TRUE(text.contains("„Drucken (A4)“"));
    EXPECT_TRUE(paragraphs[7].contains("Strg+Z macht die letzte Änderung rückgängig"));
    EXPECT_TRUE(text.endsWith("nötig."));
    // The overview's paragraph speaks of each of its cards, not of two graphics.
    for (const char* card : {"Vorratsverbrauchszeitraum", "Trinkwasserverbrauchszeitraum", "Stromausfall", "Checkliste"})
        EXPECT_TRUE(paragraphs[1].contains(QString::fromUtf8(card))) << card;
    EXPECT_FALSE(text.contains("zwei Grafiken"));

    // Typing, Backspace and Delete must leave the text unchanged.
    dialog->text_box()->setFocus();
    QTest::keyClicks(dialog->text_box(), "xyz");
    QTest::keyClick(dialog->text_box(), Qt::Key_Backspace);
    QTest::keyClick(dialog->text_box(), Qt::Key_Delete);
    EXPECT_EQ(dialog->text_box()->toPlainText(), text);

    // QPointer becomes null once the dialog is deleted, so the wait shows that closing deletes it.
    QPointer<InfoDialog> guard(dialog);
    dialog->close();  // the window's close control, like "Verstanden"
    EXPECT_TRUE(QTest::qWaitFor([&] { return guard.isNull(); }));
}

// The two print buttons through the real program: the messages when there is nothing to print or
// the file cannot be written, and the document that the opener receives.

#include "lists_fixture.h"

#include "app/document_opener.h"
#include "app/print_notice.h"
#include "kit/button.h"
#include "kit/label.h"
#include "pdf_text.h"
#include "views/shopping_tab.h"

#include <QTimer>

using namespace proviantor;
using test_support::ListsTest;
using Kind = kit::ScriptedDialogs::Kind;
namespace fs = std::filesystem;
using test_support::pdf_info;
using test_support::pdf_text;

// Records every path that the program hands to its document opener, so each print can be checked
// without any viewer being started.
class PrintListsTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        // This runs after the base SetUp so that the capture replaces the opener for this whole
        // test.
        override_document_opener([this](const fs::path& path) { opened.push_back(path); });
    }
    void TearDown() override {
        // An empty function puts the system's opener back, as the last part of
        // APrintShowsWhereTheFileLiesAndOffersItsFolder relies on; this happens before the base
        // TearDown so that no later test writes into this fixture's vector.
        override_document_opener({});
        ListsTest::TearDown();
    }
    // Holds the paths handed to the opener, in order: files from the print buttons and folders
    // from the notice's folder button.
    std::vector<fs::path> opened;
};

TEST_F(PrintListsTest, NothingToPrintGivesTheInformationAndNoFile) {
    // Nudeln is unticked and its stock is zero, so neither the shopping list nor the stock list
    // has anything to print.
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"nudeln": false, "unbekannt": true},
                   "stock": {"nudeln": 0}})");
    // Each print button is paired with the title and the text of the information it must give.
    const struct {
        kit::Button* button;
        const char* title;
        const char* text;
    } cases[] = {
        {app->shopping_tab->print_button, "Einkaufsliste", "Bitte zuerst Artikel in der Einkaufsliste ankreuzen."},
        {app->stock_tab->print_button, "Vorhandene Vorräte", "Es sind noch keine Vorräte mit Menge eingetragen."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.title);
        c.button->click();
        // The two titles differ, so a count of exactly one per title shows that each click gave
        // one message and no more.
        ASSERT_EQ(dialogs.count(Kind::Information, c.title), 1);
        EXPECT_EQ(dialogs.shown.back().text, c.text);
    }
    // Neither print reached the opener, and no PDF was left in the data folder either.
    EXPECT_TRUE(opened.empty());
    for (const auto& entry : fs::directory_iterator(STATE_DIR()))
        EXPECT_NE(entry.path().extension(), ".pdf") << entry.path();
}

TEST_F(PrintListsTest, TickedFoodHiddenByTheFilterIsPrintedAndTheStockListHasItsCount) {
    start_with(R"({"household": {"erw_m2650": 1}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    test_support::click(shop_row("nudeln")->cb);
    test_support::click(shop_row("tee")->cb);
    // The search for "tee" filters the list so that the ticked Nudeln row is no longer built;
    // shop_row returns nullptr for it.
    app->shopping_tab->search_entry->setText("tee");
    ASSERT_EQ(shop_row("nudeln"), nullptr);

    // The print must still contain the ticked but hidden Nudeln, as the check on the text below
    // shows.
    QTest::mouseClick(app->shopping_tab->print_button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    // The exact file name, with its date and time, shows that the fixture supplies a fixed clock.
    EXPECT_EQ(opened[0], STATE_DIR() / "Einkaufsliste_2025-03-07_0914.pdf");
    const QString shopping = pdf_text(opened[0]);
    EXPECT_TRUE(shopping.contains("Nudeln")) << shopping.toStdString();
    EXPECT_TRUE(shopping.contains("Tee"));
    EXPECT_TRUE(shopping.contains("1 Personen · 4 Wochen"));
    EXPECT_TRUE(shopping.contains("2 kg"));
    EXPECT_EQ(pdf_info(opened[0], "Title"), "Einkaufsliste");
    EXPECT_EQ(pdf_info(opened[0], "Creator"), "Proviantor");

    show_tab(ProviantorApp::TAB_STOCK);
    // "2,3" uses the decimal comma, and Return confirms it as an entry of 2.3 kg; the stock PDF
    // then shows it as 2.5 kg.
    type_into(stock_row("nudeln")->entry, "2,3");
    press_return(stock_row("nudeln")->entry);
    QTest::mouseClick(app->stock_tab->print_button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1], STATE_DIR() / "Vorraete_2025-03-07_0914.pdf");
    const QString stock = pdf_text(opened[1]);
    // Only Nudeln has a stock amount, so the stock list counts one item.
    EXPECT_TRUE(stock.contains("1 Artikel")) << stock.toStdString();
    EXPECT_TRUE(stock.contains("2.5 kg")) << "rounded up to the smooth step";
    EXPECT_EQ(pdf_info(opened[1], "Title"), "Vorräte");
    EXPECT_EQ(pdf_info(opened[1], "Creator"), "Proviantor");
    // A print that succeeds shows no dialog at all.
    EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(PrintListsTest, UnwritableDataFolderGivesTheFailureMessage) {
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"nudeln": true}, "stock": {"reis": 500.0}})");
    // A file where the data folder belongs: nothing can be written there, not even as root.
    fs::remove_all(STATE_DIR());
    // The folder is removed first because a file cannot be created where a directory stands.
    std::ofstream(STATE_DIR()) << "in the way";
    // Both buttons write into the same folder, so each click must fail and add its own error
    // dialog.
    for (kit::Button* button : {app->shopping_tab->print_button, app->stock_tab->print_button}) {
        button->click();
        ASSERT_FALSE(dialogs.shown.empty());
        EXPECT_EQ(dialogs.shown.back().kind, Kind::Error);
        EXPECT_EQ(dialogs.shown.back().title, "Drucken fehlgeschlagen");
        // The message has exactly two lines: a fixed first line and the system's reason, which is
        // checked only for being present because its wording is not fixed.
        const QStringList lines = dialogs.shown.back().text.split('\n');
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(lines[0], "PDF konnte nicht erstellt werden:");
        EXPECT_FALSE(lines[1].isEmpty());
    }
    // Exactly two errors were shown, one for each button, and no other error appeared.
    EXPECT_EQ(dialogs.count(Kind::Error, "Drucken fehlgeschlagen"), 2);
    EXPECT_TRUE(opened.empty());
}

// After a print the window says where the file lies and offers its folder; where no viewer can be
// started (the system's opener is not on the PATH), a message gives the path as well.
TEST_F(PrintListsTest, APrintShowsWhereTheFileLiesAndOffersItsFolder) {
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"nudeln": true}})");
    // The notice stays hidden until something has been printed.
    EXPECT_FALSE(app->print_notice->isVisible());
    show_tab(ProviantorApp::TAB_SHOPPING);
    QTest::mouseClick(app->shopping_tab->print_button, Qt::LeftButton);
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(app->print_notice->isVisible());
    // The label gives the full path of the file that was just written, after the "Gespeichert: "
    // prefix.
    EXPECT_EQ(app->print_notice->text_label()->text(), "Gespeichert: " + QString::fromStdString(opened[0].string()));
    QTest::mouseClick(app->print_notice->folder_button(), Qt::LeftButton);
    ASSERT_EQ(opened.size(), 2u);
    // The folder button hands the file's parent folder to the same opener that received the PDF.
    EXPECT_EQ(opened[1], opened[0].parent_path());
    EXPECT_TRUE(dialogs.shown.empty());

    override_document_opener({});
    const QByteArray path = qgetenv("PATH");
    const fs::path empty = fs::path(home.path()) / "no_programs";
    fs::create_directory(empty);
    // With PATH set to an empty folder, the system's opener cannot find any program to start.
    qputenv("PATH", QByteArray::fromStdString(empty.string()));
    QTest::mouseClick(app->shopping_tab->print_button, Qt::LeftButton);
    // PATH is restored right after the click, so nothing later runs with the empty search path.
    qputenv("PATH", path);
    ASSERT_EQ(dialogs.count(Kind::Information, "Gespeichert"), 1);
    // The path is taken from the notice's label with the prefix cut off, so this also shows that
    // the notice now names the second file.
    EXPECT_TRUE(dialogs.shown.back().text.endsWith("\n" + app->print_notice->text_label()->text().mid(QString("Gespeichert: ").size())))
        << dialogs.shown.back().text.toStdString();
    EXPECT_TRUE(dialogs.shown.back().text.startsWith("Die PDF-Datei ist gespeichert"));
}

// The notice goes by its button, by Escape while the focus is in it, and by itself unless the
// focus is on it; where nothing can open the folder, the message names it.
TEST_F(PrintListsTest, TheNoticeClosesAndNamesTheFolderWhenNothingOpensIt) {
    start_with(R"({"household": {"erw_m2650": 1}, "selected": {"nudeln": true}})");
    show_tab(ProviantorApp::TAB_SHOPPING);
    PrintNotice* notice = app->print_notice;
    // Each print must show the notice again, even after it was closed.
    auto print = [&] {
        QTest::mouseClick(app->shopping_tab->print_button, Qt::LeftButton);
        EXPECT_TRUE(notice->isVisible());
    };

    print();
    EXPECT_EQ(notice->close_button()->accessibleName(), "Hinweis schließen");
    QTest::mouseClick(notice->close_button(), Qt::LeftButton);
    EXPECT_FALSE(notice->isVisible());

    print();
    notice->folder_button()->setFocus();
    // Escape is sent to the folder button while it has the focus, that is, while the focus is
    // inside the notice.
    QTest::keyClick(notice->folder_button(), Qt::Key_Escape);
    EXPECT_FALSE(notice->isVisible());
    EXPECT_TRUE(root->isAncestorOf(QApplication::focusWidget())) << "the focus stays in the window";

    print();
    // By default the hide timer runs for SHOWN_FOR, converted to milliseconds.
    EXPECT_EQ(notice->hide_timer()->interval(), int(std::chrono::milliseconds(PrintNotice::SHOWN_FOR).count()));
    notice->folder_button()->setFocus();
    // The timer is shortened to 10 ms and restarted; after 60 ms the notice must still be shown,
    // because the focus is on its button.
    notice->hide_timer()->setInterval(10);
    notice->hide_timer()->start();
    QTest::qWait(60);
    EXPECT_TRUE(notice->isVisible()) << "kept while the focus is on it";
    app->shopping_tab->search_entry->setFocus();
    // Once the focus moves to the search field, the notice has up to 2000 ms to hide on its own.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !notice->isVisible(); }, 2000));

    print();
    override_document_opener({});
    const QByteArray path = qgetenv("PATH");
    const fs::path empty = fs::path(home.path()) / "no_programs";
    fs::create_directory(empty);
    qputenv("PATH", QByteArray::fromStdString(empty.string()));
    // The list is cleared so that the count below sees only the message from the folder button.
    dialogs.shown.clear();
    QTest::mouseClick(notice->folder_button(), Qt::LeftButton);
    qputenv("PATH", path);
    ASSERT_EQ(dialogs.count(Kind::Information, "Ordner öffnen"), 1);
    // The message ends with the folder of the last printed file, on a line of its own.
    EXPECT_TRUE(dialogs.shown.back().text.endsWith("\n" + QString::fromStdString(opened.back().parent_path().string())))
        << dialogs.shown.back().text.toStdString();
}

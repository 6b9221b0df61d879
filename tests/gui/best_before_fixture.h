#pragma once
// The real program with the tab "Haltbarkeit" at hand: its rows and the rows of a food's packs,
// a clock set to a given day, and the documents the program would have opened.

#include "lists_fixture.h"

#include "app/document_opener.h"
#include "model/best_before.h"
#include "model/environment.h"
#include "views/best_before_tab.h"

#include <QProcess>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace proviantor::test_support {

// Noon of that day, local time (the tests run in UTC).
inline void set_today(Date day) {
    override_clock([day] { return std::chrono::sys_days(day) + std::chrono::hours(12); });
}

// The text of a PDF, laid out as on the page.
inline QString pdf_text(const std::filesystem::path& pdf) {
    QProcess tool;
    tool.start("pdftotext", {"-layout", QString::fromStdString(pdf.string()), "-"});
    if (!tool.waitForFinished(10000)) return {};
    return QString::fromUtf8(tool.readAllStandardOutput());
}

class BestBeforeTest : public ListsTest {
protected:
    void SetUp() override {
        ListsTest::SetUp();
        override_document_opener([this](const std::filesystem::path& path) { opened.push_back(path); });
    }
    void TearDown() override {
        override_document_opener({});
        ListsTest::TearDown();
    }

    BestBeforeTab* tab() { return app->best_before_tab; }
    ListRow* row(const std::string& id) { return row_in(tab()->list, tab()->rows(), id); }
    // The row of one of the food's packs (`part`: its number in date order, from 0), or of the
    // stock without a date (`BestBeforeListModel::UNDATED`); nullptr while it is not shown.
    ListRow* pack_row(const std::string& id, int part) {
        if (tab()->rows().row_of(id, part) < 0) return nullptr;
        packs_.push_back(std::make_unique<ListRow>(tab()->list, &tab()->rows(), id, part));
        return packs_.back().get();
    }
    void show() { show_tab(ProviantorApp::TAB_BEST_BEFORE); }
    std::vector<std::string> listed() { return tab()->rows().ids(); }
    // Clicks into another row's date field: the one that had the focus loses it.
    void click_into(const std::string& id) { ASSERT_NE(row(id)->entry->open(), nullptr); }
    // Types the text into the field and presses Return; the list is drawn anew right after.
    void commit(ListCell* field, const QString& text) {
        type_into(field, text);
        press_return(field);
        QApplication::processEvents();
    }

    std::vector<std::filesystem::path> opened;

private:
    std::vector<std::unique_ptr<ListRow>> packs_;
};

}  // namespace proviantor::test_support

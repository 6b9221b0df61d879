#pragma once
// The real program with a given state file, and the few moves a user makes in the two lists:
// type into a field, press Return, click elsewhere, click a row's box or button.

#include "app_fixture.h"

#include "kit/entry.h"
#include "kit/tab_view.h"
#include "list_access.h"
#include "model/json_text.h"
#include "views/shopping_tab.h"
#include "views/stock_tab.h"

#include <QApplication>
#include <QLineEdit>

#include <map>
#include <tuple>

#ifdef __linux__
#include <sys/inotify.h>
#include <unistd.h>
#endif

namespace proviantor::test_support {

inline constexpr const char* ONE_MAN = R"({"household": {"erw_m2650": 1}})";

// A button's fill colour, sampled at its left edge half-way down.
inline QColor fill_of(QWidget* button) { return button->grab().toImage().pixelColor(8, button->height() / 2); }

class ListsTest : public AppTest {
protected:
    // Closes the window as the user would (the focused field commits, the state is written)
    // before the fixture destroys it: a field that still has the focus while its window is being
    // destroyed would commit into half-destroyed views.
    void TearDown() override {
        if (root) root->close();
        AppTest::TearDown();
    }

    void start_with(const std::string& state_text) {
        write_state_file(state_text);
        start();
    }

    // The row of a shown food in the stock or shopping list; nullptr when the food is not shown.
    ListRow* stock_row(const std::string& id) { return row_in(app->stock_tab->list, app->stock_tab->rows(), id); }
    ListRow* shop_row(const std::string& id) { return row_in(app->shopping_tab->list, app->shopping_tab->rows(), id); }
    ListRow* row_in(kit::ListTable* view, FoodListModel& model, const std::string& id) {
        if (model.row_of(id) < 0) return nullptr;
        // A view of a restarted program may take the place of the old one, its model another place.
        auto& kept = rows_[{view, &model, id}];
        if (!kept) kept = std::make_unique<ListRow>(view, &model, id);
        return kept.get();
    }

    void show_tab(const QString& name) {
        app->outer_tabs->set_current(name);
        QApplication::processEvents();
    }

    // Clicks into the field, replaces its text by typing, as a user would.
    static void type_into(QLineEdit* entry, const QString& text) {
        QTest::mouseClick(entry, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return entry->hasFocus(); }));
        entry->selectAll();
        QTest::keyClick(entry, Qt::Key_Backspace);
        QTest::keyClicks(entry, text);
    }
    static void press_return(QLineEdit* entry) { QTest::keyClick(entry, Qt::Key_Return); }
    static void type_into(ListCell* field, const QString& text) { test_support::type_into(field, text); }
    static void press_return(ListCell* field) { test_support::press_return(field); }
    static void click(ListCell* cell) { cell->click(); }
    // Clicks into the search field of the tab that is shown: the field that had the focus loses it.
    void click_elsewhere() {
        QLineEdit* search = app->outer_tabs->current() == ProviantorApp::TAB_SHOPPING
                                ? static_cast<QLineEdit*>(app->shopping_tab->search_entry)
                                : static_cast<QLineEdit*>(app->stock_tab->search_entry);
        QTest::mouseClick(search, Qt::LeftButton);
        ASSERT_TRUE(QTest::qWaitFor([&] { return search->hasFocus(); }));
    }

    // The list shows "Keine Treffer." and nothing else.
    static bool shows_no_results(const FoodListModel& rows) {
        return rows.rowCount() == 1 && rows.index(0, 0).data().toString() == "Keine Treffer." &&
               rows.index(0, 0).data(kit::RowKindRole).toInt() == int(kit::RowKind::Message);
    }

    static Json file() {
        auto parsed = parse_json_text(read_text(STATE_FILE()));
        return parsed ? *parsed : Json();
    }
    // A member of one of the file's maps in the file's own form ("2500.0", "0", "true"), or "absent".
    static std::string in_file(const char* map, const std::string& id) {
        const Json data = file();
        if (!data.contains(map) || !data[map].contains(id)) return "absent";
        return to_json_text(data[map][id]);
    }

private:
    std::map<std::tuple<kit::ListTable*, FoodListModel*, std::string>, std::unique_ptr<ListRow>> rows_;
};

// Counts how often the state file is replaced (each save renames a new file over it).
class WriteCounter {
public:
    WriteCounter() {
#ifdef __linux__
        fd_ = inotify_init1(IN_NONBLOCK);
        if (fd_ >= 0) inotify_add_watch(fd_, STATE_DIR().c_str(), IN_MOVED_TO | IN_CLOSE_WRITE);
#endif
    }
    ~WriteCounter() {
#ifdef __linux__
        if (fd_ >= 0) close(fd_);
#endif
    }
    bool available() const { return fd_ >= 0; }
    int writes() {
#ifdef __linux__
        alignas(inotify_event) char buffer[8192];
        for (ssize_t n; (n = read(fd_, buffer, sizeof buffer)) > 0;) {
            for (char* p = buffer; p < buffer + n;) {
                auto* event = reinterpret_cast<inotify_event*>(p);
                if (event->len > 0 && std::string(event->name) == "data.json") ++writes_;
                p += sizeof(inotify_event) + event->len;
            }
        }
#endif
        return writes_;
    }

private:
    int fd_ = -1;
    int writes_ = 0;
};

}  // namespace proviantor::test_support

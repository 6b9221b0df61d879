#pragma once
// The printed lists: the shopping list, the stock list and the eat-first plan as PDF files, which
// the print notice names and the document viewer opens.

#include <QObject>

#include <filesystem>
#include <functional>

namespace proviantor {

namespace kit {
class Dialogs;
}  // namespace kit

class PlanState;
class PrintNotice;

class PrintController : public QObject {
    Q_OBJECT
public:
    // `window` is the parent of the boxes; `notice` shows where the last PDF was saved.
    PrintController(const PlanState& state, QWidget* window, kit::Dialogs& dialogs, PrintNotice& notice,
                    QObject* parent);

    void print_list();            // the ticked foods of the shopping list
    void print_stock_list();   // the foods with stock
    void print_eat_first_plan();  // the eat-first plan

private:
    // Says `what_first` in a box titled `title` when there is nothing to print; else builds the
    // PDF and shows it, or says why it could not be built.
    void print_document(bool nothing_to_print, const QString& title, const QString& what_first,
                const std::function<std::filesystem::path()>& build);
    // Shows the saved PDF's path below the header and hands the file to the viewer; says where
    // it lies when no viewer could be started.
    void show_printed(const std::filesystem::path& file);

    const PlanState& state_;
    QWidget* window_;
    kit::Dialogs& dialogs_;
    PrintNotice& print_notice_;
};

}  // namespace proviantor

#pragma once
// The one design that both printed lists share: header with title, date and a second line, a
// rule, one block per category with a table of names and amounts, a spacer and a footer.

#include "look/palette.h"

#include <optional>
#include <string>
#include <vector>

namespace proviantor {

struct ListRow {
    std::string name;
    std::string quantity;  // "2.5 kg"
    std::string detail;          // a smaller second line under the name; empty: none
    std::optional<palette::Rgb> quantity_color;  // nothing: the text colour
};

struct ListCategory {
    std::string name;
    std::vector<ListRow> rows;
};

struct ListDocument {
    std::string title;
    std::string document_title;  // the PDF's title in its document information; the title if empty
    std::string date;
    std::string second_line;
    bool check_boxes = false;  // an empty box to tick in front of each row
    std::vector<ListCategory> categories;
    std::string footer;
};

// The bytes of the PDF file. Raises PrintError.
std::string render_list_document(const ListDocument& list);

}  // namespace proviantor

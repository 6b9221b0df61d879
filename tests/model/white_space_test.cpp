// One definition of white space for the search terms and the entry fields: every Unicode white
// space character at either end is stripped by both, and no other character is.

#include "model/listing.h"
#include "model/number_text.h"
#include "model/state_file.h"

#include <gtest/gtest.h>

using namespace proviantor;

TEST(WhiteSpace, SearchAndEntryStripTheSameCharactersAtBothEnds) {
    struct Case {
        const char* utf8;
        const char* name;
        bool white;
    };
    // The white cases are the ASCII blanks, U+0085, and Unicode's space, line and paragraph
    // separators. The others look blank or are format or control characters, and stripping must
    // leave them in place.
    const Case cases[] = {
        {" ", "space", true},
        {"\t", "tab", true},
        {"\n", "line feed", true},
        {"\v", "vertical tab", true},
        {"\f", "form feed", true},
        {"\r", "carriage return", true},
        {"\xC2\x85", "next line U+0085", true},
        {"\xC2\xA0", "no-break space U+00A0", true},
        {"\xE1\x9A\x80", "ogham space mark U+1680", true},
        {"\xE2\x80\x80", "en quad U+2000", true},
        {"\xE2\x80\x83", "em space U+2003", true},
        {"\xE2\x80\x89", "thin space U+2009", true},
        {"\xE2\x80\x8A", "hair space U+200A", true},
        {"\xE2\x80\xA8", "line separator U+2028", true},
        {"\xE2\x80\xA9", "paragraph separator U+2029", true},
        {"\xE2\x80\xAF", "narrow no-break space U+202F", true},
        {"\xE2\x81\x9F", "medium mathematical space U+205F", true},
        {"\xE3\x80\x80", "ideographic space U+3000", true},
        {"\xE2\x80\x8B", "zero width space U+200B", false},
        {"\xEF\xBB\xBF", "byte order mark U+FEFF", false},
        {"\x1C", "file separator U+001C", false},
        {"\xC2\xB7", "middle dot U+00B7", false},
    };
    // One default state serves every case, since searching does not change it.
    const PlanState state = default_state();
    for (const Case& c : cases) {
        const std::string around = c.utf8;
        // The character stands twice in front of an upper-case term and once behind it, so
        // stripping must repeat at each end. If any copy remains, no food matches.
        const std::vector<FoodItem> found = filter_items(state, around + around + "NUDELN" + around, std::nullopt);
        EXPECT_EQ(found.size(), c.white ? 1u : 0u) << c.name;
        if (!found.empty()) {
            EXPECT_EQ(found.front().id, "nudeln") << c.name;
        }
        // The entry uses a decimal comma. An entry that keeps a character which is not white space
        // parses to 0.
        EXPECT_EQ(parse_decimal_entry(around + "2,5" + around + around), c.white ? 2.5 : 0) << c.name;
        // Inside the text it stays a character of its own.
        EXPECT_EQ(parse_decimal_entry("2" + around + "5"), 0) << c.name;
    }
    // Different white characters at the two ends, and lower-case terms, still find exactly one
    // food each.
    EXPECT_EQ(filter_items(state, "\xC2\xA0Nudeln\xE3\x80\x80", std::nullopt).size(), 1u);
    EXPECT_EQ(filter_items(state, "\xE2\x80\xA8mehl\xE2\x80\xA9", std::nullopt).size(), 1u);
}

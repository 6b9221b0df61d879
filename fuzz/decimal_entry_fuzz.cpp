// The decimal entry rule on arbitrary text: the number is always finite; blanks around the text
// and commas for points change nothing; a number the rule read comes back from its file text,
// and what a field shows (fmt_num) reads back to a number that shows the same.

#include "fuzz_check.h"
#include "model/json_text.h"
#include "model/number_text.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

using namespace proviantor;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const double value = parse_decimal_entry(text);
    FUZZ_CHECK(std::isfinite(value), "\"%s\" reads as a non-finite number", text.c_str());

    const double padded = parse_decimal_entry(" \t" + text + "\r\n ");
    FUZZ_CHECK(padded == value, "blanks around \"%s\" change %.17g to %.17g", text.c_str(), value, padded);
    std::string commas = text;
    std::replace(commas.begin(), commas.end(), '.', ',');
    const double with_commas = parse_decimal_entry(commas);
    FUZZ_CHECK(with_commas == value, "commas in \"%s\" change %.17g to %.17g", text.c_str(), value, with_commas);

    const std::string file_text = real_text(value);
    FUZZ_CHECK(parse_decimal_entry(file_text) == value, "%.17g does not read back from \"%s\"", value,
               file_text.c_str());

    const std::string shown = fmt_num(value);
    const double shown_value = parse_decimal_entry(shown);
    FUZZ_CHECK(std::isfinite(shown_value) && fmt_num(shown_value) == shown,
               "a field showing \"%s\" (for %.17g) shows \"%s\" after a commit", shown.c_str(), value,
               fmt_num(shown_value).c_str());
    return 0;
}

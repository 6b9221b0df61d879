#pragma once
// The state file of a new plan, written out by hand with "\n" line breaks: what a first start
// writes on closing.

namespace proviantor::test_support {

inline constexpr const char* DEFAULT_STATE_TEXT = R"({
  "customItems": [],
  "stock": {},
  "kcalOverride": {},
  "household": {
    "saeugling": 0,
    "kleinkind": 0,
    "kind46": 0,
    "kind79": 0,
    "kind1012": 0,
    "jugend_m1314": 0,
    "jugend_w1314": 0,
    "jugend_m1518": 0,
    "jugend_w1518": 0,
    "erw_m1925": 0,
    "erw_w1925": 0,
    "erw_m2650": 0,
    "erw_w2650": 0,
    "erw_m5165": 0,
    "erw_w5165": 0,
    "erw_m65p": 0,
    "erw_w65p": 0
  },
  "weeks": 4,
  "selected": {},
  "shopQty": {},
  "shopQtyManual": {},
  "itemUnitPref": {},
  "fontScale": 1.5,
  "scrollSpeed": 1.0,
  "appearanceMode": "System",
  "roundQty": true
})";

}  // namespace proviantor::test_support

// The hint of an item following its caption: which hints a caption change rewrites.
#include <gtest/gtest.h>

#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarManager.h"
#include "dx/bars/dxBarSubItem.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/String.h"

namespace {

// One caption change with the hint before and after it. The strings are UTF-8, so cases can hold
// Cyrillic text and characters outside the basic plane.
struct HintCase {
  const char* oldCaption;
  const char* oldHint;
  const char* newCaption;
  const char* expectedHint;
};

class BarCaptionFollowingHint : public testing::TestWithParam<HintCase> {};

TEST_P(BarCaptionFollowingHint, OnAButton) {
  const HintCase& c = GetParam();
  TForm form(nullptr);
  new TdxBarManager(&form);
  auto* button = new TdxBarButton(&form);
  button->SetCaption(S(c.oldCaption));
  // Set after the old caption, so it replaces any hint which that caption had produced.
  button->SetHint(S(c.oldHint));
  button->SetCaption(S(c.newCaption));
  EXPECT_EQ(StringToUtf8(button->Hint()), c.expectedHint);
  EXPECT_EQ(StringToUtf8(button->Caption()), c.newCaption);
}

// An empty hint follows the caption. In the first case &&Fish loses one ampersand and chips... its
// dots, while the second && and the last dots stay. In the third only the part before the bar sign
// matched the old caption, so only that part is replaced.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarCaptionFollowingHint,
    testing::Values(// Only the first ampersand and the first ellipsis go.
                    HintCase{"", "", "&&Fish && chips... ...", "&Fish && chips ..."},
                    HintCase{"", "", "Со&хранить…", "Сохранить…"},
                    HintCase{"Со&хранить", "Сохранить|Пишет файл", "&Закрыть 😀", "Закрыть 😀|Пишет файл"}));

TEST(BarCaptionFollowingHintOnSubItem, NeverChanges) {
  TForm form(nullptr);
  new TdxBarManager(&form);
  auto* sub = new TdxBarSubItem(&form);
  sub->SetCaption(S("&File"));
  EXPECT_EQ(sub->Hint(), String());
  // On a button this hint would match the caption &File and follow the change to &Edit; a submenu
  // item keeps it.
  sub->SetHint(S("File"));
  sub->SetCaption(S("&Edit"));
  EXPECT_EQ(sub->Hint(), S("File"));
}

}  // namespace

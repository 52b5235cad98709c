// Every drawing setting of a radio group given once the form is shown paints what the same setting
// given before Show paints (and paints something).

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/editors-ext/tests/cxShownSettingFixture.h"

namespace {

template <class T>
struct ShownSetting {
  const char* Case;
  std::function<void(T*)> Set;
};

// A focusable editor first in the tab order, away from the area looked at: Show gives it the focus,
// so a checked button (a tab stop) never takes it.
void TakeFocusAtShow(TForm* AForm) {
  auto* first = new TcxButtonEdit(AForm);
  first->SetParent(AForm);
  first->SetBounds(10, 220, 120, 21);
}

TcxRadioGroup* ThreeItemGroup(TForm* AForm) {
  TakeFocusAtShow(AForm);
  auto* group = new TcxRadioGroup(AForm);
  group->SetParent(AForm);
  group->SetBounds(10, 10, 220, 120);
  group->SetCaption(u"Kind");
  for (const char16_t* caption : {u"first", u"second choice of the group", u"third"})
    group->Properties()->Items()->Add(caption, Null());
  return group;
}

class CxRadioSettingsGivenWhileShownTest : public CxShownSettingTest {};

TEST_F(CxRadioSettingsGivenWhileShownTest, GroupSettingsDrawAsWhenGivenBeforeShow) {
  const std::vector<ShownSetting<TcxRadioGroup>> settings = {
      {"Columns", [](TcxRadioGroup* g) { g->Properties()->SetColumns(2); }},
      {"Caption", [](TcxRadioGroup* g) { g->SetCaption(u"Other"); }},
      {"ItemIndex", [](TcxRadioGroup* g) { g->SetItemIndex(1); }},
      {"item caption", [](TcxRadioGroup* g) { g->Properties()->Items()->Item(0)->SetCaption(u"renamed"); }},
      {"item added", [](TcxRadioGroup* g) { g->Properties()->Items()->Add(u"fourth", Null()); }},
      {"item deleted", [](TcxRadioGroup* g) { g->Properties()->Items()->Delete(0); }},
      {"WordWrap", [](TcxRadioGroup* g) {
         g->SetWidth(120);
         g->Properties()->SetWordWrap(true);
       }},
      {"Style.Color", [](TcxRadioGroup* g) { g->Style()->SetColor(clYellow); }},
      {"Style.Font", [](TcxRadioGroup* g) {
         g->Style()->Font()->SetColor(clRed);
         g->Style()->Font()->SetStyle(TFontStyles{fsBold});
       }},
      {"Enabled", [](TcxRadioGroup* g) { g->SetEnabled(false); }},
  };
  const RECT area{10, 10, 230, 130};
  for (const auto& s : settings) {
    SCOPED_TRACE(s.Case);
    const auto before = ShownWith<TcxRadioGroup>(ThreeItemGroup, s.Set, false, area);
    const auto unset = ShownWith<TcxRadioGroup>(ThreeItemGroup, [](TcxRadioGroup*) {}, false, area);
    ASSERT_NE(before, unset) << "the setting draws nothing";
    EXPECT_EQ(ShownWith<TcxRadioGroup>(ThreeItemGroup, s.Set, true, area), before);
  }
}

}  // namespace

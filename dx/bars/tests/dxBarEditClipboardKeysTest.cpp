// The editing and clipboard keys typed into an edit item, on a toolbar and in an open menu, while
// commands of the same manager carry those very keys as short cuts: the field takes them.
#include <gtest/gtest.h>

#include <map>

#include "dx/bars/dxBarEdit.h"
#include "dx/bars/dxBarEditControl.h"
#include "dx/bars/dxBarSubItem.h"
#include "dx/bars/dxBarSubItemControl.h"
#include "dx/bars/tests/ShownToolbarFixture.h"
#include "platform/forms/Clipboard.h"

namespace edit_clipboard_keys {

struct TEditKey {
  const char* name;
  WORD vk;
  UINT modifiers;  // 1 Shift, 2 Ctrl
};
const TEditKey kEditKeys[] = {
    {"Ctrl+C", 'C', 2}, {"Ctrl+X", 'X', 2}, {"Shift+Ins", VK_INSERT, 1}, {"Ctrl+V", 'V', 2}, {"Ctrl+Z", 'Z', 2}};

TShiftState ShiftOf(UINT Modifiers) {
  TShiftState s;
  if (Modifiers & 1) s = s + TShiftState{ssShift};
  if (Modifiers & 2) s = s + TShiftState{ssCtrl};
  return s;
}

// Param: the edit stands in a menu opened from the toolbar rather than on the toolbar itself.
class EditClipboardKeys : public ShownToolbarTest, public testing::WithParamInterface<bool> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    Clipboard()->SetAsText(u"");
    for (const TEditKey& k : kEditKeys) {
      auto* command = AddItem<TdxBarButton>(Utf8ToString(k.name));
      command->SetShortCut(ShortCut(k.vk, ShiftOf(k.modifiers)));
      command->OnClick = [this, name = std::string(k.name)](TObject*) { ++clicked[name]; };
    }
    if (GetParam()) {
      menu = AddItem<TdxBarSubItem>(u"&Edit");
      edit = AddItem<TdxBarEdit>(menu->ItemLinks(), u"Find");
    } else {
      edit = AddItem<TdxBarEdit>(u"Find");
    }
    edit->SetText(u"old");
  }
  TdxBarEditControl* Control() const { return static_cast<TdxBarEditControl*>(edit->Links(0)->Control()); }
  // Opens the menu when there is one and clicks the field: all its text is selected.
  void StartEditing() {
    if (menu) ClickAt(Centre(menu->Links(0)));
    ASSERT_NE(Control(), nullptr);
    RECT r = ScreenRectOf(edit->Links(0));
    ClickAt(POINT{r.right - 8, (r.top + r.bottom) / 2});
    ASSERT_TRUE(Control()->Focused());
  }
  void Press(const char* Name) {
    for (const TEditKey& k : kEditKeys)
      if (std::string(k.name) == Name) Key(k.vk, k.modifiers);
  }

  TdxBarSubItem* menu = nullptr;
  TdxBarEdit* edit = nullptr;
  std::map<std::string, int> clicked;
};

TEST_P(EditClipboardKeys, TheFieldTakesTheKeysAndNoCommandRuns) {
  StartEditing();
  struct Step {
    const char* key;
    const char16_t* field;
    const char16_t* clipboard;
  } steps[] = {
      {"Ctrl+C", u"old", u"old"},  {"Ctrl+X", u"", u"old"},     {"Shift+Ins", u"old", u"old"},
      {"Ctrl+V", u"oldold", u"old"}, {"Ctrl+Z", u"old", u"old"},
  };
  for (const Step& s : steps) {
    Press(s.key);
    ASSERT_TRUE(Control() && Control()->Focused()) << s.key << " ended the editing";
    EXPECT_EQ(edit->CurText(), s.field) << s.key;
    EXPECT_EQ(Clipboard()->AsText(), s.clipboard) << s.key;
  }
  EXPECT_TRUE(clicked.empty()) << clicked.begin()->first << " ran while the field had the keys";
  Key(VK_RETURN);
  EXPECT_EQ(edit->Text(), u"old");
  // With the editing over, the short cuts are the commands' again.
  Press("Ctrl+V");
  EXPECT_EQ(clicked["Ctrl+V"], 1);
}

INSTANTIATE_TEST_SUITE_P(OnToolbarAndInMenu, EditClipboardKeys, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& Info) {
                           return Info.param ? "InMenu" : "OnToolbar";
                         });

}  // namespace edit_clipboard_keys

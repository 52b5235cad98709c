// A combo on a toolbar docked at a side of a form that touches the screen's edge: its list opens
// beside the field, on the side where there is room, level with the field's top.
#include <gtest/gtest.h>

#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarComboControl.h"
#include "dx/bars/dxBarDropDownListBox.h"
#include "dx/bars/tests/ShownToolbarFixture.h"

namespace combo_on_a_side_toolbar {

// Param: the side the toolbar docks at (the form touches that edge of the screen).
class ComboOnASideToolbar : public ShownToolbarTest, public testing::WithParamInterface<TdxBarDockingStyle> {
 protected:
  void SetUp() override {
    ShownToolbarTest::SetUp();
    const bool right = GetParam() == dsRight;
    form->SetBounds(right ? 1024 - 420 : 0, 100, 420, 300);
    bar->SetRotateWhenVertical(false);
    bar->SetDockingStyle(GetParam());
    combo = AddItem<TdxBarCombo>(u"Town");
    for (const char16_t* s : {u"Abbey", u"Cairn", u"Dover"}) combo->Items()->Add(s);
    Pump();
  }
  TdxBarComboControl* Control() const { return dynamic_cast<TdxBarComboControl*>(combo->Links(0)->Control()); }
  TdxBarCombo* combo = nullptr;
};

TEST_P(ComboOnASideToolbar, TheListOpensBesideTheFieldWhereThereIsRoom) {
  ASSERT_NE(Control(), nullptr) << "a toolbar that does not rotate shows the combo itself";
  const RECT field = ScreenRectOf(combo->Links(0));
  const RECT b = Control()->ButtonRect();
  ClickAt(Toolbar()->ClientToScreen(POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2}));
  ASSERT_TRUE(Control()->DroppedDown());
  RECT list;
  GetWindowRect(combo->ListBox()->Handle(), &list);
  EXPECT_EQ(list.top, field.top);
  if (GetParam() == dsRight)
    EXPECT_EQ(list.right, field.left) << "no room to the right: it opens to the left of the field";
  else
    EXPECT_EQ(list.left, field.right);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
  Key(VK_ESCAPE);
}

INSTANTIATE_TEST_SUITE_P(EachSide, ComboOnASideToolbar, testing::Values(dsLeft, dsRight),
                         [](const testing::TestParamInfo<TdxBarDockingStyle>& Info) {
                           return std::string(Info.param == dsLeft ? "Left" : "Right");
                         });

}  // namespace combo_on_a_side_toolbar

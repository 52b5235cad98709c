#include "dx/bars/dxBarDockControl.h"
#include "dx/bars/tests/dxBarTestSupport.h"
#include "dx/bars/tests/dxBarUiTestSupport.h"

namespace {

class DxBarDockedPositionTest : public DxBarUiTest {
 protected:
  TdxBar* MakeDockedBar(const String& Caption, int Row, int Left, std::initializer_list<const char16_t*> Captions) {
    TdxBar* bar = manager->Bars()->Add();
    bar->SetCaption(Caption);
    bar->SetDockingStyle(dsTop);
    bar->SetRow(Row);
    bar->SetDockedLeft(Left);
    for (const char16_t* caption : Captions) AddButton(bar, caption);
    bar->SetVisible(true);
    Pump();
    return bar;
  }
};

// A docked bar that the dock moves (its row above gone, the form narrowed) keeps the place it took,
// and a layout saved then brings it back there.
TEST_F(DxBarDockedPositionTest, WhereTheDockMovedABarIsItsPlaceInTheSavedLayout) {
  TTempFolder temp;
  const String file = Utf8ToString(temp.Path() + "/layout.ini");
  form->SetName(u"MainForm");
  manager->SetName(u"Bars");
  TdxBar* first = MakeDockedBar(u"First", 0, 0, {u"Open"});
  TdxBar* second = MakeDockedBar(u"Second", 1, 120, {u"Cut", u"Copy"});
  TdxBarControl* control = second->Control();
  ASSERT_EQ(control->Top(), 26);
  ASSERT_EQ(control->Left(), 120);

  first->SetVisible(false);
  Pump();
  EXPECT_EQ(control->Top(), 0);
  EXPECT_EQ(second->Row(), 0) << "the row above it went";
  EXPECT_TRUE(second->OneOnRow());
  EXPECT_EQ(second->DockedTop(), 0);
  EXPECT_EQ(second->DockedLeft(), 120);

  // The far edge pushes the bar 40 pixels towards the start of its row.
  const int width = control->Width();
  form->SetClientWidth(120 + width - 40);
  Pump();
  ASSERT_EQ(control->Left(), 80);
  ASSERT_EQ(control->Width(), width) << "pushed, not shortened";
  EXPECT_EQ(second->DockedLeft(), 80);

  manager->SaveToIniFile(file);
  second->SetRow(3);
  second->SetOneOnRow(false);
  second->SetDockedLeft(0);
  second->SetDockedTop(50);
  manager->LoadFromIniFile(file);
  Pump();
  EXPECT_EQ(second->Row(), 0);
  EXPECT_TRUE(second->OneOnRow());
  EXPECT_EQ(second->DockedLeft(), 80);
  EXPECT_EQ(second->DockedTop(), 0);
  ASSERT_NE(second->Control(), nullptr);
  EXPECT_EQ(second->Control()->Left(), 80);
  EXPECT_EQ(second->Control()->Top(), 0);
  EXPECT_FALSE(first->Visible());
}

}  // namespace

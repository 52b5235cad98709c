// The open list of a pick column and of an image column in a shown grid, ended the ways a user ends
// it: a click on the form beside the grid, Escape, the grid hidden or freed. None of them takes the
// item the mouse highlighted; Enter does.

#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDropDownEdit.h"
#include "platform/win/Input.h"

namespace {

enum class TOpenListColumn { Pick, Image };

void FillCodes(TStrings* List, std::initializer_list<const char16_t*> Texts) {
  List->Clear();
  for (const char16_t* text : Texts) List->Add(text);
}

}  // namespace

class DxDBGridOpenListEndingsTest : public DxDBColumnKindsKeysTest,
                                    public ::testing::WithParamInterface<TOpenListColumn> {
 protected:
  // Row 2 (CODE "zz") with its CODE editor open, the list dropped down by Alt+Down and the mouse over
  // the list's first item ("a"), which hot tracking highlights.
  TdxInplaceDropDownEdit* OpenListPointingAtFirstItem() {
    if (GetParam() == TOpenListColumn::Pick)
      MakeGrid<TdxDBGridPickColumn>(u"CODE", [](auto* c) { FillCodes(c->Items(), {u"a", u"b", u"zz"}); });
    else
      MakeGrid<TdxDBGridImageColumn>(u"CODE", [](auto* c) {
        FillCodes(c->Values(), {u"a", u"b", u"zz"});
        FillCodes(c->Descriptions(), {u"first", u"second", u"third"});
      });
    auto* edit = EditCell<TdxInplaceDropDownEdit>(2);
    if (!edit) return nullptr;
    Pump();
    Press(VK_DOWN, 4);
    EXPECT_TRUE(edit->IsDroppedDown());
    auto* list = dynamic_cast<TCustomListBox*>(edit->DropDownWindow);
    EXPECT_NE(list, nullptr);
    if (!list) return nullptr;
    list_ = list->Handle();
    const RECT item = list->ItemRect(0);
    SimulateMouseMove(list->ClientToScreen(POINT{item.left + 5, (item.top + item.bottom) / 2}));
    Pump();
    EXPECT_EQ(list->ItemIndex(), 0);
    return edit;
  }
  String CodeOfRow2() { return FieldOf(u"CODE", 3)->AsString(); }

  HWND list_ = nullptr;
};

TEST_P(DxDBGridOpenListEndingsTest, AClickOnTheFormBesideTheGridClosesTheListKeepingTheValue) {
  auto* edit = OpenListPointingAtFirstItem();
  ASSERT_NE(edit, nullptr);
  auto* form = static_cast<TForm*>(grid->Owner());
  SimulateClick(TSimButton::Left, form->ClientToScreen(POINT{form->ClientWidth() - 5, 20}));
  Pump();
  EXPECT_FALSE(edit->IsDroppedDown());
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(edit->Text(), u"zz");
}

TEST_P(DxDBGridOpenListEndingsTest, EscapeClosesTheListKeepingTheValueAndTheEditor) {
  auto* edit = OpenListPointingAtFirstItem();
  ASSERT_NE(edit, nullptr);
  Press(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(grid->InplaceEditor(), edit);
  EXPECT_EQ(edit->Text(), u"zz");
}

TEST_P(DxDBGridOpenListEndingsTest, HidingTheGridTakesTheListAwayKeepingTheValue) {
  auto* edit = OpenListPointingAtFirstItem();
  ASSERT_NE(edit, nullptr);
  grid->Hide();
  Pump();
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(CodeOfRow2(), u"zz");
}

TEST_P(DxDBGridOpenListEndingsTest, FreeingTheGridTakesTheListAway) {
  auto* edit = OpenListPointingAtFirstItem();
  ASSERT_NE(edit, nullptr);
  delete grid;
  grid = nullptr;
  Pump();
  EXPECT_FALSE(IsWindow(list_) && IsWindowVisible(list_));
  EXPECT_EQ(CodeOfRow2(), u"zz");
}

TEST_P(DxDBGridOpenListEndingsTest, EnterTakesTheHighlightedItem) {
  auto* edit = OpenListPointingAtFirstItem();
  ASSERT_NE(edit, nullptr);
  Press(VK_RETURN);
  EXPECT_FALSE(IsWindowVisible(list_));
  EXPECT_EQ(edit->Text(), u"a");
}

INSTANTIATE_TEST_SUITE_P(Columns, DxDBGridOpenListEndingsTest,
                         ::testing::Values(TOpenListColumn::Pick, TOpenListColumn::Image),
                         [](const auto& Info) { return Info.param == TOpenListColumn::Pick ? "Pick" : "Image"; });

// The image editor's drop-down list as a user ends it and scrolls it: a close-up handler that takes
// the highlighted value on Esc, the wheel over the open list, a click beside it, and the pictures of
// values whose image numbers the list and the cell read differently.
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Graphic.h"

namespace {

class DxImageEditListGesturesTest : public DxEditorsTest {
 protected:
  void SetUp() override {
    DxEditorsTest::SetUp();
    images_ = std::make_unique<TCustomImageList>(nullptr, 8, 8);
    for (TColor c : {clRed, clBlue, clLime}) {
      TBitmap b;
      b.SetSize(8, 8);
      b.Canvas()->Brush()->SetColor(c);
      b.Canvas()->FillRect(RECT{0, 0, 8, 8});
      images_->Add(&b, nullptr);
    }
  }
  // Ten values "1".."10" described as "d1".."d10", the first shown.
  TdxInplaceImageEdit* MakeEditor(const std::function<void(TdxInplaceImageEdit*)>& SetUp = nullptr) {
    return ShowOnNewHost<TdxInplaceImageEdit>([&](TdxInplaceImageEdit* edit) {
      for (int i = 1; i <= 10; ++i) {
        edit->Values()->Add(Utf8ToString(std::to_string(i)));
        edit->Descriptions()->Add(Utf8ToString("d" + std::to_string(i)));
      }
      edit->SetImages(images_.get());
      edit->SetEditValue(Variant(String(u"1")));
      if (SetUp) SetUp(edit);
    });
  }
  static TColor ScreenPixel(POINT P) {
    HDC dc = GetDC(nullptr);
    const COLORREF c = GetPixel(dc, P.x, P.y);
    ReleaseDC(nullptr, dc);
    return static_cast<TColor>(c);
  }
  static POINT ListItemPoint(TdxPopupImageListBox* List, int Index, int X) {
    const RECT item = List->ItemRect(Index);
    return List->ClientToScreen(POINT{item.left + X, (item.top + item.bottom) / 2});
  }

  std::unique_ptr<TCustomImageList> images_;
};

}  // namespace

TEST_F(DxImageEditListGesturesTest, AHandlerMayAcceptTheHighlightedValueOnEscape) {
  auto* edit = MakeEditor();
  edit->OnCloseUp = [](TObject*, Variant&, bool& Accept) { Accept = true; };
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  Key(VK_DOWN);
  Key(VK_DOWN);
  Key(VK_ESCAPE);
  EXPECT_FALSE(IsWindowVisible(edit->PopupList()->Handle()));
  EXPECT_EQ(edit->Text(), u"3");
  EXPECT_TRUE(edit->GetModified());
}

// The wheel over the open list scrolls the list; the editor's value stays until a choice.
TEST_F(DxImageEditListGesturesTest, TheWheelOverTheOpenListScrollsItAndLeavesTheValue) {
  auto* edit = MakeEditor();
  Key(VK_F4);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  ASSERT_EQ(list->TopIndex(), 0);
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  SimulateWheel(-120, POINT{w.left + 5, w.top + 5});
  Pump();
  EXPECT_EQ(list->TopIndex(), 1);
  EXPECT_EQ(edit->Text(), u"1");
  EXPECT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_TRUE(shownHost_->KeysHandedOver.empty());
}

// A click on the host beside the open list closes it without taking the item the mouse last
// highlighted.
TEST_F(DxImageEditListGesturesTest, AClickBesideTheOpenListClosesItWithoutTakingTheHighlightedItem) {
  auto* edit = MakeEditor();
  Key(VK_F4);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  SimulateMouseMove(ListItemPoint(list, 3, 20));
  Pump();
  EXPECT_EQ(list->ItemIndex(), 3);
  Click(shownHost_, 290, 190);
  EXPECT_FALSE(IsWindowVisible(list->Handle()));
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(edit->Text(), u"1");
}

// With its own image numbers too short for the values, the cell pictures a value by its position
// while the list shows no picture for it.
TEST_F(DxImageEditListGesturesTest, AValueWithoutAnImageNumberIsPicturedByPositionInTheCellOnly) {
  auto* edit = MakeEditor([](TdxInplaceImageEdit* e) {
    e->DefaultImages = false;
    e->ImageIndexes()->Add(u"2");
    e->SetEditValue(Variant(String(u"2")));
  });
  RECT w;
  GetWindowRect(edit->Handle(), &w);
  const POINT origin = edit->ClientToScreen(POINT{0, 0});
  EXPECT_EQ(ScreenPixel(POINT{origin.x + 3, (w.top + w.bottom) / 2}), ColorToRGB(clBlue)) << "by position";
  Key(VK_F4);
  TdxPopupImageListBox* list = edit->PopupList();
  ASSERT_TRUE(IsWindowVisible(list->Handle()));
  EXPECT_EQ(ScreenPixel(ListItemPoint(list, 0, 5)), ColorToRGB(clLime)) << "the first value's own number";
  const TColor second = ScreenPixel(ListItemPoint(list, 1, 5));
  for (TColor c : {clRed, clBlue, clLime}) EXPECT_NE(second, ColorToRGB(c)) << "no picture for the second value";
}

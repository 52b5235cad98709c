// A host that opens its editor under a left press and hands the press on (PressAt), as a grid does
// for a click on a cell: a press that lands on the editor's button presses that button, one on the
// text presses nothing; an editor whose text opens its list (ClickOpensPopup) opens it on the click.
#include <string>
#include <vector>

#include "dx/editors/dxButtonEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"

namespace {

constexpr RECT kHostClickCell{10, 10, 160, 30};

// Shows its editor over the cell when the cell is pressed and passes the press on to it.
class THostOpeningOnPress : public TTestContainer {
 public:
  using TTestContainer::TTestContainer;
  TdxInplaceEdit* Editor = nullptr;
  bool ActivateByClick = false;

 protected:
  void MouseDown(TMouseButton Button, TShiftState Shift, int X, int Y) override {
    TTestContainer::MouseDown(Button, Shift, X, Y);
    const POINT p{X, Y};
    if (Button != mbLeft || !Editor || !PtInRect(&kHostClickCell, p)) return;
    Editor->ShowAt(kHostClickCell);
    Editor->SetFocus();
    if (ActivateByClick)
      Editor->ActivateByClick();
    else
      Editor->PressAt(X, Y);
  }
};

class DxDropDownOpenedByHostClick : public DxEditorsTest {
 protected:
  template <class TEdit>
  TEdit* Prepare(const std::function<void(TEdit*)>& SetUp = nullptr) {
    host_ = MakeHostOf<THostOpeningOnPress>();
    auto* edit = new TEdit(host_);
    if (SetUp) SetUp(edit);
    edit->SetParent(host_);
    host_->Editor = edit;
    return edit;
  }
  void PressHost(int X, int Y) {
    clock_->Advance(1000);
    const POINT p = At(host_, X, Y);
    SimulateMouseMove(p);
    Pump();
    SimulateMouseDown(TSimButton::Left, p);
    Pump();
  }
  void ReleaseHost(int X, int Y) {
    SimulateMouseUp(TSimButton::Left, At(host_, X, Y));
    Pump();
  }
  THostOpeningOnPress* host_ = nullptr;
};

TEST_F(DxDropDownOpenedByHostClick, APressOnTheButtonPlaceOpensTheCalendar) {
  auto* edit = Prepare<TdxInplaceDateEdit>();
  PressHost(kHostClickCell.right - 4, 20);
  EXPECT_TRUE(edit->IsVisible());
  EXPECT_TRUE(edit->DropDownShown);
  ReleaseHost(kHostClickCell.right - 4, 20);
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_ESCAPE);
  EXPECT_FALSE(edit->DropDownShown);
}

TEST_F(DxDropDownOpenedByHostClick, APressOnTheTextPressesNoButton) {
  auto* edit = Prepare<TdxInplaceDateEdit>();
  PressHost(30, 20);
  EXPECT_TRUE(edit->IsVisible());
  EXPECT_EQ(edit->PushedButton(), -1);
  ReleaseHost(30, 20);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_TRUE(edit->Focused());
}

TEST_F(DxDropDownOpenedByHostClick, APressOnAButtonOfTheButtonEditorClicksItOnRelease) {
  std::vector<int> clicks;
  auto* edit = Prepare<TdxInplaceButtonEdit>([&](TdxInplaceButtonEdit* e) {
    e->Buttons()->Add();
    e->Buttons()->GetItem(0)->SetWidth(20);
    e->Buttons()->GetItem(1)->SetWidth(20);
    e->OnButtonClick = [&](TObject*, int Index) { clicks.push_back(Index); };
  });
  PressHost(kHostClickCell.right - 30, 20);
  EXPECT_EQ(edit->PushedButton(), 0);
  ReleaseHost(kHostClickCell.right - 30, 20);
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_EQ(edit->PushedButton(), -1);
  EXPECT_EQ(GetCapture(), nullptr);

  // The press let go elsewhere clicks nothing.
  edit->HideEdit();
  Pump();
  PressHost(kHostClickCell.right - 4, 20);
  EXPECT_EQ(edit->PushedButton(), 1);
  SimulateMouseMove(At(host_, 100, 150));
  Pump();
  ReleaseHost(100, 150);
  EXPECT_EQ(clicks, std::vector<int>{0});
  EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(DxDropDownOpenedByHostClick, AnImageEditorOpenedByAClickOpensItsList) {
  auto* edit = Prepare<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
    for (const char16_t* v : {u"1", u"2", u"3"}) {
      e->Values()->Add(v);
      e->Descriptions()->Add(v);
    }
    e->SetEditValue(Variant(String(u"1")));
  });
  host_->ActivateByClick = true;
  PressHost(30, 20);
  ReleaseHost(30, 20);
  EXPECT_TRUE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->Text()), "1");
  Key(VK_DOWN);
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(edit->Text()), "2");
}

}  // namespace

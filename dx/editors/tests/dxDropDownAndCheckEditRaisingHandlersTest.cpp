// A handler that raises while a drop-down or a held box hands a value over: the error reaches the
// application's handler, and the pop-up, the pressed key or box and the mouse capture are left as
// after any ending, the editor open for the next try.
#include <string>
#include <vector>

#include "dx/editors/dxCalculator.h"
#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxDateEdit.h"
#include "dx/editors/dxImageEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/rtl/DateTime.h"

namespace {

class DxRaisingHandlers : public DxEditorsTest {
 protected:
  static void Raise(TObject*) { throw Exception(u"refused by the handler"); }
  void ExpectOneError() {
    ASSERT_EQ(exceptions_.size(), 1u);
    EXPECT_EQ(exceptions_[0], "refused by the handler");
    exceptions_.clear();
  }
  void ClickScreen(POINT P) {
    clock_->Advance(1000);
    SimulateMouseMove(P);
    Pump();
    SimulateClick(TSimButton::Left, P);
    Pump();
  }
};

// The editor hears its text change as a message of its own: a raising handler is reported there, at
// each write of the pad, and the pad goes on working.
TEST_F(DxRaisingHandlers, TheCalcEditorsRaisingChangeHandlerLeavesThePadWorking) {
  auto* edit = ShowOnNewHost<TdxInplaceCalcEdit>();
  edit->OnChange = Raise;
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  TdxPopupCalculator* pad = edit->CalculatorPopup();
  Type("5");
  const RECT k = pad->KeyRecord(cbNum7).Bounds;
  ClickScreen(At(pad, (k.left + k.right) / 2, (k.top + k.bottom) / 2));
  ASSERT_FALSE(exceptions_.empty());
  for (const std::string& e : exceptions_) EXPECT_EQ(e, "refused by the handler");
  exceptions_.clear();
  EXPECT_FALSE(pad->KeyRecord(cbNum7).Pressed);
  EXPECT_EQ(GetCapture(), nullptr);
  EXPECT_EQ(StringToUtf8(edit->Text()), "57");

  edit->OnChange = nullptr;
  Type("*2");
  Key(VK_RETURN);
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(StringToUtf8(edit->Text()), "114");
  EXPECT_TRUE(exceptions_.empty());
}

TEST_F(DxRaisingHandlers, TheDateChangeHandlerRaisingAsTheCalendarChoosesLeavesItClosed) {
  auto* edit = ShowOnNewHost<TdxInplaceDateEdit>(
      [](TdxInplaceDateEdit* e) { e->SetEditValue(Variant(EncodeDate(2023, 5, 5))); });
  edit->OnEditDateChange = Raise;
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  Key(VK_RIGHT);
  Key(VK_RETURN);
  ExpectOneError();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(edit->Calendar()->Handle()));

  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  TdxGridDatePopup* calendar = edit->Calendar();
  const RECT d = calendar->DayCellRect(EncodeDate(2023, 5, 17));
  ClickScreen(At(calendar, (d.left + d.right) / 2, (d.top + d.bottom) / 2));
  ExpectOneError();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_EQ(GetCapture(), nullptr);
  edit->OnEditDateChange = nullptr;
  Key(VK_F4);
  EXPECT_TRUE(edit->DropDownShown);
}

TEST_F(DxRaisingHandlers, TheImageEditorsChangeHandlerRaisingAsTheListClosesLeavesItClosed) {
  auto* edit = ShowOnNewHost<TdxInplaceImageEdit>([](TdxInplaceImageEdit* e) {
    for (const char16_t* v : {u"1", u"2", u"3"}) {
      e->Values()->Add(v);
      e->Descriptions()->Add(v);
    }
    e->SetEditValue(Variant(String(u"1")));
  });
  edit->OnChange = Raise;
  Key(VK_F4);
  ASSERT_TRUE(edit->DropDownShown);
  Key(VK_DOWN);
  Key(VK_RETURN);
  ExpectOneError();
  EXPECT_FALSE(edit->DropDownShown);
  EXPECT_FALSE(IsWindowVisible(edit->PopupList()->Handle()));
  EXPECT_TRUE(edit->Focused());
  edit->OnChange = nullptr;
  Key(VK_F4);
  EXPECT_TRUE(edit->DropDownShown);
}

TEST_F(DxRaisingHandlers, TheCheckBoxChangeHandlerRaisingOnTheReleaseLeavesTheBoxUp) {
  TForm* form = MakeForm();
  auto* check = new TdxCheckEdit(form);
  check->SetParent(form);
  check->SetBounds(20, 20, 150, 21);
  check->OnChange = Raise;
  form->Show();
  Pump();
  ClickScreen(At(check, 6, 10));
  ExpectOneError();
  EXPECT_FALSE(check->Pushed());
  EXPECT_EQ(GetCapture(), nullptr);
  Key(VK_SPACE);
  ExpectOneError();
  EXPECT_FALSE(check->Pushed());
  // Let go, the next press is a press like any other.
  check->OnChange = nullptr;
  const TdxCheckBoxState before = check->State();
  ClickScreen(At(check, 6, 10));
  EXPECT_NE(check->State(), before);
}

}  // namespace

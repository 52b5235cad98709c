// A drop-down that holds the focus (a BLOB's pop-up, the calculator, a popup edit's form) closes as
// a cancel does once its editor can no longer be reached: the editor, its parent or its form hidden,
// or the editor disabled.
#include "dx/editors/dxBlobEdit.h"
#include "dx/editors/dxCalculator.h"
#include "dx/editors/tests/dxPopupEditTestSupport.h"

namespace {

enum TReachLoss { rlFormHidden, rlParentHidden, rlEditorHidden, rlEditorDisabled };

struct TReachLossCase {
  TReachLoss Loss;
  const char* Name;
};

constexpr TReachLossCase kReachLosses[] = {
    {rlFormHidden, "form hidden"},
    {rlParentHidden, "parent hidden"},
    {rlEditorHidden, "editor hidden"},
    {rlEditorDisabled, "editor disabled"}};

void TakeReachAway(TReachLoss Loss, TWinControl* Editor) {
  switch (Loss) {
    case rlFormHidden: GetParentForm(Editor)->Hide(); break;
    case rlParentHidden: Editor->Parent()->Hide(); break;
    case rlEditorHidden: Editor->Hide(); break;
    case rlEditorDisabled: Editor->SetEnabled(false); break;
  }
}

bool WindowShown(TWinControl* Window) {
  return Window && Window->HandleAllocated() && IsWindowVisible(Window->Handle());
}

class DxDropDownReachTest : public DxEditorsTest {
 protected:
  template <class TEditor>
  TEditor* FocusedEditor() {
    TTestContainer* host = MakeHost();
    auto* edit = new TEditor(host);
    edit->SetParent(host);
    edit->ShowAt(RECT{10, 10, 160, 30});
    edit->SetFocus();
    Pump();
    return edit;
  }
};

class DxPopupEditReachTest : public DxPopupEditTestBase {};

}  // namespace

TEST_F(DxDropDownReachTest, ABlobPopupClosesWithoutStoringWhenItsEditorIsOutOfReach) {
  for (const TReachLossCase& c : kReachLosses) {
    auto* edit = FocusedEditor<TdxInplaceBlobEdit>();
    edit->SetBlobKind(bekMemo);
    edit->SetEditValue(Variant(String(u"note")));
    Key(VK_F4);
    TCustomdxBlobPopup* popup = edit->Popup();
    ASSERT_TRUE(WindowShown(popup)) << c.Name;
    ASSERT_EQ(GetFocus(), popup->Handle()) << c.Name;
    Type("s");
    TakeReachAway(c.Loss, edit);
    Pump();
    EXPECT_FALSE(WindowShown(popup)) << c.Name;
    EXPECT_FALSE(edit->DropDownShown) << c.Name;
    EXPECT_EQ(StringToUtf8(edit->BlobValue().AsString()), "note") << c.Name;
  }
}

TEST_F(DxDropDownReachTest, TheCalculatorClosesWhenItsEditorIsOutOfReach) {
  for (const TReachLossCase& c : kReachLosses) {
    auto* edit = FocusedEditor<TdxInplaceCalcEdit>();
    Key(VK_F4);
    TdxPopupCalculator* calc = edit->CalculatorPopup();
    ASSERT_TRUE(WindowShown(calc)) << c.Name;
    ASSERT_EQ(GetFocus(), calc->Handle()) << c.Name;
    TakeReachAway(c.Loss, edit);
    Pump();
    EXPECT_FALSE(WindowShown(calc)) << c.Name;
    EXPECT_FALSE(edit->DropDownShown) << c.Name;
  }
}

// The popup edit's form runs a loop of its own: the reach is taken away from inside it.
TEST_F(DxPopupEditReachTest, ThePopupFormIsCancelledWhenItsEditorIsOutOfReach) {
  for (const TReachLossCase& c : kReachLosses) {
    std::vector<bool> closeUps;
    edit_->OnPopupCloseUp = [&](TObject*, String&, bool& Accept) { closeUps.push_back(Accept); };
    bool takenAway = false, shownAfter = false;
    WhileOpen([&](TdxPopupEditForm*) {
      if (takenAway) {
        shownAfter = true;  // still on the screen a look after: the test cancels it
        return true;
      }
      takenAway = true;
      TakeReachAway(c.Loss, edit_);
      return false;
    });
    Pump();
    EXPECT_TRUE(takenAway) << c.Name;
    EXPECT_FALSE(shownAfter) << c.Name;
    EXPECT_EQ(closeUps, std::vector<bool>{false}) << c.Name;
    // Back within reach for the next case.
    form_->Show();
    host_->Show();
    edit_->Show();
    edit_->SetEnabled(true);
    edit_->SetFocus();
    Pump();
  }
}

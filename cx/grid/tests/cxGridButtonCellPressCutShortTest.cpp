// The button of a button-edit cell's open editor pressed and the press cut short (cancel mode, the
// mouse taken by another window, Esc ending the editing): the release clicks nothing, and the next
// whole click does.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors/cxEditViewInfo.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/StdCtrls.h"
#include "platform/win/Input.h"

namespace grid_button_cell_cut_short {

// Each way of cutting a press short runs through the same loop. OpenEditorButton() opens the
// editor and finds its button, the mouse goes down there, the case's cut runs, and the release
// follows at the same screen point. Clicks arrive through OnButtonClick into clicks_, which must
// stay empty until a second, whole click adds one entry.
class CxGridButtonCellPressCutShortTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 120, 100, 300, 300);
    other_ = Add<TEdit>(form_, 10, 320, 100, 21);
    Column(u"SURNAME")->SetPropertiesClass(TcxButtonEditProperties::StaticClass());
    Column(u"SURNAME")->Properties()->OnButtonClick = [this](TObject*, int AIndex) { clicks_.push_back(AIndex); };
    Pump();
  }

 public:
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  // Opens the editor of row 1's surname and gives the middle of its button.
  POINT OpenEditorButton() {
    FocusCell(1, u"SURNAME");
    Key(VK_RETURN);
    TcxCustomEdit* edit = Editing()->Edit();
    // The point (-1, -1) reports that no editor opened or that it has no button; callers check x
    // before using it.
    if (!Editing()->IsEditing() || !edit || edit->EditViewInfo()->ButtonCount() == 0) return POINT{-1, -1};
    const RECT b = edit->EditViewInfo()->Button(0)->Bounds;
    return POINT{(b.left + b.right) / 2, (b.top + b.bottom) / 2};
  }

  // Public, since the cut functions reach it through a reference to this class, which protected
  // access from the derived test class would not allow.
  TEdit* other_ = nullptr;
  std::vector<int> clicks_;
};

TEST_F(CxGridButtonCellPressCutShortTest, APressCutShortClicksNothingOnRelease) {
  struct Case {
    const char* name;
    std::function<void(CxGridButtonCellPressCutShortTest&, TcxCustomEdit*)> cut;
  };
  const Case cases[] = {
      {"cancel mode", [](auto&, TcxCustomEdit* e) { SendMessage(e->Handle(), WM_CANCELMODE, 0, 0); }},
      {"another window takes the mouse", [](auto& t, TcxCustomEdit*) { SetCapture(t.other_->Handle()); }},
      {"Esc", [](auto&, TcxCustomEdit*) { SimulateKeyPress(VK_ESCAPE); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    clicks_.clear();
    const POINT p = OpenEditorButton();
    ASSERT_GE(p.x, 0);
    TcxCustomEdit* edit = Editing()->Edit();
    // Taken while the editor is open, because the Esc case ends the editing before the release
    // needs the point.
    const POINT screen = edit->ClientToScreen(p);
    SimulateMouseMove(screen);
    SimulateMouseDown(TSimButton::Left, screen);
    Pump();
    ASSERT_EQ(edit->EditViewInfo()->PressedButton, 0);

    c.cut(*this, edit);
    Pump();
    // In the second case the other window still holds the mouse and would receive the release
    // itself.
    if (GetCapture() == other_->Handle()) ReleaseCapture();
    SimulateMouseUp(TSimButton::Left, screen);
    Pump();
    EXPECT_TRUE(clicks_.empty());
    EXPECT_EQ(FocusedText(u"SURNAME"), "Belov");

    // Only some cuts end the editing, so an editor still open is closed to start the whole click
    // from the same state.
    if (Editing()->IsEditing()) Key(VK_ESCAPE);
    const POINT again = OpenEditorButton();
    ASSERT_GE(again.x, 0);
    Click(Editing()->Edit(), again.x, again.y);
    // Index 0 exactly once: the cut press adds nothing late.
    EXPECT_EQ(clicks_, std::vector<int>{0});
    Key(VK_ESCAPE);
  }
}

}  // namespace grid_button_cell_cut_short

// AlwaysShowEditor switched on a grid that is already shown and focused: the focused cell's editor
// opens at once and switching it off closes it, with the same picture a focus change gives.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/forms/StdCtrls.h"

namespace {

class CxGridAlwaysShowEditorSetWhileShownTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    other_ = Add<TEdit>(form_, 310, 10, 60, 24);
    ShowPlainRows(40, 100, 100, 260, 140);
    FocusCell(1, u"SURNAME");
  }
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  bool EditorShownAndFocused() {
    TcxCustomEdit* edit = Editing()->Edit();
    return Editing()->IsEditing() && edit && edit->Visible() && edit->Focused();
  }

  TEdit* other_ = nullptr;
};

TEST_F(CxGridAlwaysShowEditorSetWhileShownTest, SwitchingOnOpensTheFocusedCellsEditorAtOnceAndOffClosesIt) {
  ASSERT_FALSE(Editing()->IsEditing());
  const std::vector<TColor> plain = SitePixels(view_);
  const int width = view_->Site()->ClientWidth();

  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  Pump();
  ASSERT_TRUE(EditorShownAndFocused())
      << "the focused cell shows its editor without a focus or layout change";
  EXPECT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  const std::vector<TColor> setWhileShown = SitePixels(view_);

  // The picture the option gives through the path that already worked: the focus leaves and comes back.
  other_->SetFocus();
  Pump();
  view_->Site()->SetFocus();
  Pump();
  ASSERT_TRUE(EditorShownAndFocused());
  EXPECT_EQ(PixelDifference(setWhileShown, SitePixels(view_), width), "none");

  view_->OptionsBehavior()->SetAlwaysShowEditor(false);
  Pump();
  EXPECT_FALSE(Editing()->IsEditing()) << "switched off, the editor closes";
  EXPECT_TRUE(view_->Site()->Focused()) << "the grid keeps the focus";
  EXPECT_EQ(PixelDifference(plain, SitePixels(view_), width), "none");
}

TEST_F(CxGridAlwaysShowEditorSetWhileShownTest, ATextTypedBeforeSwitchingOffIsKept) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  Pump();
  ASSERT_TRUE(EditorShownAndFocused());
  Key(VK_END);
  Key('X');
  view_->OptionsBehavior()->SetAlwaysShowEditor(false);
  Pump();
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(FocusedText(u"SURNAME"), "Belovx") << "closing the editor keeps what was typed in it";
}

// Switched on while another control has the focus, the grid opens its editor once it gets the
// focus back, as when the option was set before the form was shown.
TEST_F(CxGridAlwaysShowEditorSetWhileShownTest, SwitchedOnWhileUnfocusedTheEditorWaitsForTheFocus) {
  other_->SetFocus();
  Pump();
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  Pump();
  EXPECT_TRUE(other_->Focused()) << "the option does not take the focus from another control";
  view_->Site()->SetFocus();
  Pump();
  EXPECT_TRUE(EditorShownAndFocused());
}

}  // namespace

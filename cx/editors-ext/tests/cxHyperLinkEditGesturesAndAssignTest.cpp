// The hyperlink edit's single click against a drag that selects text, its start key against the
// edit's other key handling, and its settings copied from other properties.
#include <gtest/gtest.h>

#include <vector>

#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_hyper_link_edit_gestures_and_assign_test {

// A handler on OnStartClick counts how often the link is started, so these tests need no
// replacement shell launcher. The first two drive a focused edit by mouse and by keys; the last
// copies properties with Assign, first between two free-standing property objects and then into an
// edit's own, and starts the link from the copies.
class HyperLinkEditGesturesAndAssign : public CxControlsTest {};

TEST_F(HyperLinkEditGesturesAndAssign, WithSingleClickADragThatSelectsTextOpensNothing) {
  auto* form = MakeForm();
  auto* edit = Add<TcxHyperLinkEdit>(form, 10, 10, 200, 24);
  edit->SetText(u"http://example.org/a");
  int started = 0;
  edit->ActiveProperties()->OnStartClick = [&](TObject*) { ++started; };
  edit->ActiveProperties()->SetSingleClick(true);
  ShowFocused(form, edit);

  clock_->Advance(1000);
  Down(edit, 8, 12);
  EXPECT_EQ(started, 0) << "never on the press";
  MoveTo(edit, 40, 12);
  MoveTo(edit, 90, 12);
  Up(edit, 90, 12);
  EXPECT_GT(edit->SelLength(), 0) << "the drag selected text";
  EXPECT_EQ(started, 0) << "a release that ends a selection opens nothing";

  // The click falls inside the dragged range of 8 to 90, so it also has to drop the selection
  // before it counts as a plain click.
  Click(edit, 60, 12);
  EXPECT_EQ(edit->SelLength(), 0);
  EXPECT_EQ(started, 1) << "a plain click does";
}

TEST_F(HyperLinkEditGesturesAndAssign, TheStartKeyStartsTheLinkWithoutReachingOnKeyDown) {
  auto* form = MakeForm();
  auto* edit = Add<TcxHyperLinkEdit>(form, 10, 10, 200, 24);
  edit->SetText(u"http://example.org/a");
  int started = 0;
  std::vector<WORD> keyDowns;
  edit->ActiveProperties()->OnStartClick = [&](TObject*) { ++started; };
  edit->OnKeyDown = [&](TObject*, WORD& AKey, TShiftState) { keyDowns.push_back(AKey); };
  ShowFocused(form, edit);
  Key(VK_RETURN, 2);  // Ctrl+Enter
  EXPECT_EQ(started, 1);
  // Ctrl may be reported as a key press of its own, so the list can be empty or hold VK_CONTROL,
  // but never VK_RETURN.
  EXPECT_TRUE(keyDowns.empty() || keyDowns == std::vector<WORD>{VK_CONTROL}) << "the start key is the link's alone";
  keyDowns.clear();
  Key(VK_HOME);
  EXPECT_EQ(keyDowns, std::vector<WORD>{VK_HOME}) << "other keys take the usual way";
  EXPECT_EQ(started, 1);
}

TEST_F(HyperLinkEditGesturesAndAssign, AssignCopiesTheLinkSettingsAndItsHandler) {
  TcxHyperLinkEditProperties source(nullptr), target(nullptr);
  int started = 0;
  source.SetLinkColor(clRed);
  source.SetSingleClick(true);
  source.SetStartKey(scCxCtrl | 'K');
  source.OnStartClick = [&](TObject*) { ++started; };
  target.Assign(&source);
  EXPECT_EQ(target.LinkColor(), clRed);
  EXPECT_TRUE(target.SingleClick());
  EXPECT_EQ(target.StartKey(), scCxCtrl | 'K');
  ASSERT_TRUE(target.OnStartClick);
  // The copied handler refers to the same counter as the source's, so calling it raises started to
  // 1, and the key press on the edit below raises it to 2.
  target.OnStartClick(nullptr);
  EXPECT_EQ(started, 1);
  // This operation comes with SingleClick, so it must follow the copied setting.
  EXPECT_TRUE(target.GetSupportedOperations().Contains(esoAlwaysHotTrack));

  // An edit given the copy through its Properties starts by the copied key.
  auto* form = MakeForm();
  auto* edit = Add<TcxHyperLinkEdit>(form, 10, 10, 200, 24);
  edit->ActiveProperties()->Assign(&source);
  edit->SetText(u"x");
  ShowFocused(form, edit);
  // Ctrl+K is the copied start key; no mouse is used, so SingleClick, copied as well, plays no
  // part in this start.
  Key('K', 2);
  EXPECT_EQ(started, 2);
}

}  // namespace cx_hyper_link_edit_gestures_and_assign_test

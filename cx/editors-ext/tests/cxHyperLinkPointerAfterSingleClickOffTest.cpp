// The hand pointer of a single-click hyperlink edit when SingleClick is switched off while the
// mouse is over the edit: leaving gives back the pointer it had, and entering again shows that one.
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace cx_hyper_link_pointer_after_single_click_off_test {

class CxHyperLinkPointerTest : public CxControlsTest {};

TEST_F(CxHyperLinkPointerTest, SwitchedOffWhileHoveredTheHandGoesOnLeaving) {
  TForm* form = MakeForm();
  auto* link = PlacedEdit<TcxHyperLinkEdit>(form);
  link->SetText(u"www.example.org");
  link->ActiveProperties()->SetSingleClick(true);
  link->SetCursor(crIBeam);
  form->Show();
  Pump();
  // Entering and leaving are noticed when the application idles.
  MoveTo(link, 20, 10);
  Application->DoMouseIdle();
  ASSERT_EQ(crHandPoint, link->Cursor());

  link->ActiveProperties()->SetSingleClick(false);
  MoveTo(form, 300, 150);
  Application->DoMouseIdle();
  EXPECT_EQ(crIBeam, link->Cursor()) << "the remembered pointer is back";
  MoveTo(link, 20, 10);
  Application->DoMouseIdle();
  EXPECT_EQ(crIBeam, link->Cursor()) << "no hand without SingleClick";
}

}  // namespace cx_hyper_link_pointer_after_single_click_off_test

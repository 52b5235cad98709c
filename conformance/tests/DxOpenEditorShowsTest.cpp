// Every dx in-place editor class a registered column edits with, open in a host as a grid opens it:
// a value of a kind it shows, set while it is open, paints as set before it opened.
#include <gtest/gtest.h>

#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/OpenEditorShows.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxTimeEdit.h"

namespace {

constexpr RECT kEditorBounds{10, 10, 210, 32};

class DxOpenEditorShowsTest : public DxEditorOnHostTest {
 protected:
  // A fresh editor of the class open in the host, showing a value; `beforeOpen` runs before it opens.
  TdxInplaceEdit* Open(TdxInplaceEditClass cls, const std::function<void(TControl*)>& beforeOpen) {
    edit_.reset();
    Pump();
    edit_.reset(cls->Create(host_));
    TdxInplaceEdit* edit = edit_.get();
    edit->SetParent(host_);
    if (beforeOpen) beforeOpen(edit);
    edit->ShowAt(kEditorBounds);
    edit->SetFocus();
    // A time of day that shows digits other than 0; a number, a date's day number, or a text.
    edit->SetEditValue(dynamic_cast<TdxInplaceTimeEdit*>(edit) ? Variant(0.75) : Variant(12345));
    Pump();
    PressEnd();
    return edit;
  }
  std::vector<COLORREF> Capture() {
    Pump();
    return ReadClientPixels(host_, kEditorBounds);
  }
  TOpenEditor OpenEditor(TdxInplaceEditClass cls) {
    return {"in a host", [this, cls](const std::function<void(TControl*)>& beforeOpen) -> TControl* { return Open(cls, beforeOpen); },
            PressEnd, [this] { return Capture(); }};
  }
};

}  // namespace

TEST_F(DxOpenEditorShowsTest, AValueShownSetOnAnOpenEditorPaintsAsSetBeforeItOpened) {
  const std::vector<TdxInplaceEditClass> classes = RegisteredEditorClasses();
  ASSERT_GE(classes.size(), 10u) << "the registry reaches the editor classes";
  TOpenEditorTally tally;
  for (TdxInplaceEditClass cls : classes) CheckShownOnOpenEditor(OpenEditor(cls), tally);
  tally.ExpectNoFaults();
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// The link colour is the hosting column's, handed to the editor as it opens: changed while the editor
// is open, its text takes the new colour.
TEST_F(DxOpenEditorShowsTest, TheLinkColourChangedOnAnOpenLinkEditorPaintsAsSetBeforeItOpened) {
  auto setRed = [](TControl* edit) { static_cast<TdxInplaceHyperLinkEdit*>(edit)->SetLinkColor(clRed); };
  const TdxInplaceEditClass cls = TdxInplaceHyperLinkEdit::StaticEditClass();
  Open(cls, {});
  const std::vector<COLORREF> asOpened = Capture();
  Open(cls, setRed);
  const std::vector<COLORREF> setBefore = Capture();
  EXPECT_NE(setBefore, asOpened) << "set before it opened, the link colour shows";
  setRed(Open(cls, {}));
  EXPECT_EQ(Capture(), setBefore);
  EXPECT_TRUE(errors_.empty()) << errors_.front();
}

// Every dx in-place editor class a registered column edits with, open in a host as a grid opens it:
// a value of a kind it shows, set while it is open, paints as set before it opened.
#include <gtest/gtest.h>

#include "conformance/tests/DxEditorOnHost.h"
#include "conformance/tests/OpenEditorShows.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/dxMemoEdit.h"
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
    edit->SetEditValue(ShownValue(edit));
    Pump();
    CaretAfterText();
    return edit;
  }
  // End; in a memo Ctrl+Home, then Ctrl+End: after the last line, scrolled from the top down to it, whatever
  // line the caret and the memo's top stood on as the font or the wrapping changed.
  void CaretAfterText() {
    if (dynamic_cast<TdxInplaceMemoEdit*>(edit_.get())) {
      SimulateKeyPress(VK_HOME, kCtrl);
      SimulateKeyPress(VK_END, kCtrl);
    } else {
      SimulateKeyPress(VK_END);
    }
    Pump();
  }
  static constexpr UINT kCtrl = 2;
  // A time of day that shows digits other than 0; for a memo more lines than it shows, the last longer than its width, so
  // that its wrapping and bars show; else a number, a date's day number, or a text.
  static Variant ShownValue(TdxInplaceEdit* edit) {
    if (dynamic_cast<TdxInplaceTimeEdit*>(edit)) return Variant(0.75);
    if (dynamic_cast<TdxInplaceMemoEdit*>(edit))
      return Variant(String(u"first\r\nsecond\r\nthird\r\nA last line of more words than the memo's width holds"));
    return Variant(12345);
  }
  // The cell and the 2 pixels around it where an open editor draws its border (ShowAt grows it by them).
  std::vector<COLORREF> Capture() {
    Pump();
    RECT editor = kEditorBounds;
    InflateRect(&editor, 2, 2);
    return ReadClientPixels(host_, editor);
  }
  TOpenEditor OpenEditor(TdxInplaceEditClass cls) {
    return {"in a host", [this, cls](const std::function<void(TControl*)>& beforeOpen) -> TControl* { return Open(cls, beforeOpen); },
            [this] { CaretAfterText(); }, [this] { return Capture(); }};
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

// The open editor of a link row shows the row's link colours, given before the editor opened or
// while it is open.

#include <algorithm>
#include <vector>

#include "InspectorTestSupport.h"
#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/inspector/dxInspRwHyperLink.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

// Checks a link row's colours by reading the pixels of its open editor. OpenLink builds a new form
// with one link row, coloured before the editor opens or left with the defaults, and EditorPixels
// reads what the editor then shows. One test counts pixels of two distinctive colours; the other
// sets the colours while the editor is open and expects the same picture as when they were given
// first.
constexpr TColor kLinkRed = static_cast<TColor>(RGB(200, 0, 0));
constexpr TColor kPaleBack = static_cast<TColor>(RGB(255, 255, 160));

class TLinkInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};

// Counts exact matches, so blended pixels at the edges of letters are left out.
int CountOf(const std::vector<COLORREF>& Pixels, TColor Colour) {
  return static_cast<int>(std::count(Pixels.begin(), Pixels.end(), ColorToColorRef(Colour)));
}

}  // namespace

class DxInspRwOpenLinkLookTest : public InspectorTest {
 protected:
  // Deletes the form of an earlier call, and with it the editor that call returned; anything
  // needed from that editor must be read before calling again.
  TdxInplaceEdit* OpenLink(bool ColoursBefore) {
    delete form_;
    form_ = nullptr;
    insp_ = PlaceOnForm<TLinkInspector>(300, 200);
    row_ = static_cast<TdxInspectorTextHyperLinkRow*>(insp_->AddRowOfClass(TdxInspectorTextHyperLinkRow::StaticClass()));
    row_->SetCaption(u"Site");
    row_->SetText(u"http://x.org");
    if (ColoursBefore) {
      row_->SetEditFontColor(kLinkRed);
      row_->SetEditBackgroundColor(kPaleBack);
    }
    form_->Show();
    Pump();
    insp_->SetFocus();
    insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(0));
    insp_->ShowEditor();
    Pump();
    EXPECT_NE(insp_->InplaceEditor(), nullptr);
    return insp_->InplaceEditor();
  }
  static std::vector<COLORREF> EditorPixels(TdxInplaceEdit* Editor) {
    // Pending paint messages are handled first, so the pixels show the latest colours.
    Application->ProcessMessages();
    return ReadClientPixels(Editor->Handle());
  }
  TLinkInspector* insp_ = nullptr;
  TdxInspectorTextHyperLinkRow* row_ = nullptr;
};

TEST_F(DxInspRwOpenLinkLookTest, OpenEditorShowsTheRowsLinkColours) {
  TdxInplaceEdit* editor = OpenLink(true);
  ASSERT_NE(dynamic_cast<TdxInplaceHyperLinkEdit*>(editor), nullptr);
  const std::vector<COLORREF> pixels = EditorPixels(editor);
  EXPECT_GT(CountOf(pixels, kLinkRed), 10) << "the open link draws no link colour";
  // The background has to fill more than half of the editor, not just a strip of it.
  EXPECT_GT(CountOf(pixels, kPaleBack), static_cast<int>(pixels.size()) / 2);
}

TEST_F(DxInspRwOpenLinkLookTest, ColoursChangedWhileOpenReachTheOpenEditor) {
  // The pixels are copied out here, before the next OpenLink deletes this editor.
  const std::vector<COLORREF> before = EditorPixels(OpenLink(true));
  TdxInplaceEdit* editor = OpenLink(false);
  // Shows that this editor really opened without the row's colours, so the match at the end comes
  // from the later change.
  EXPECT_GT(CountOf(EditorPixels(editor), clBlue), 10) << "the default link colour";
  row_->SetEditFontColor(kLinkRed);
  row_->SetEditBackgroundColor(kPaleBack);
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(EditorPixels(insp_->InplaceEditor()), before);
}

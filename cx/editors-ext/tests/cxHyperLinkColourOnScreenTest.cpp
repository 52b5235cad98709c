// The hyperlink edit's link colour as the screen shows it on the inner control: changed while the
// text is being edited, and on an in-place editor each time a cell opens it.
#include <algorithm>

#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors/tests/cxInplaceHost.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxWindowPixels.h"
#include "platform/forms/Colors.h"

namespace cx_hyper_link_colour_on_screen_test {

class CxHyperLinkColourTest : public CxControlsTest {
 protected:
  // Pixels of the edit (inner control included) in exactly AColor: the underline is a solid line of
  // it, whatever the text's edges blend.
  static int PixelsIn(TWinControl* AEdit, TColor AColor) {
    const std::vector<COLORREF> pixels = cxWindowPixels(AEdit);
    return static_cast<int>(std::count(pixels.begin(), pixels.end(), ColorToColorRef(AColor)));
  }
  // An underline under "www.example.org" in the fixed-metrics font is far longer than this.
  static constexpr int kUnderline = 20;
};

TEST_F(CxHyperLinkColourTest, ColourSetWhileEditingRepaintsInnerText) {
  TForm* form = MakeForm();
  auto* link = PlacedEdit<TcxHyperLinkEdit>(form);
  link->SetEditValue(u"www.example.org");
  ShowFocused(form, link);
  Key(VK_END);  // the caret at the end, nothing selected: the text shows in its own colours
  ASSERT_GE(PixelsIn(link, clBlue), kUnderline) << "the edited text looks like the link";

  link->ActiveProperties()->SetLinkColor(clRed);
  Pump();

  EXPECT_GE(PixelsIn(link, clRed), kUnderline);
  EXPECT_LT(PixelsIn(link, clBlue), kUnderline);
}

// The container copies its cell's properties into the cached editor each time it opens it.
TEST_F(CxHyperLinkColourTest, InplaceEditorShowsCellsLinkColourEachTimeItOpens) {
  TForm* form = MakeForm();
  TcxHyperLinkEditProperties cellProperties(nullptr);
  cellProperties.SetLinkColor(clRed);
  TInplaceHost host(form);
  form->Show();
  Pump();
  TcxCustomEdit* editor = host.Open(&cellProperties, u"www.example.org");
  Key(VK_END);
  EXPECT_GE(PixelsIn(editor, clRed), kUnderline);

  cellProperties.SetLinkColor(clGreen);
  ASSERT_EQ(editor, host.Open(&cellProperties, u"www.example.org")) << "the cached editor opens again";
  Key(VK_END);
  EXPECT_GE(PixelsIn(editor, clGreen), kUnderline);
  EXPECT_LT(PixelsIn(editor, clRed), kUnderline);
}

}  // namespace cx_hyper_link_colour_on_screen_test

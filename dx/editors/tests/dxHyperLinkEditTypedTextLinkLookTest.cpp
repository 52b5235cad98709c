// The hyperlink editor while it is open over a cell: a text typed into it is drawn as a link too,
// underlined in the link colour.
#include <vector>

#include "dx/editors/dxHyperLinkEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/forms/Colors.h"

class DxHyperLinkEditTypedLookTest : public DxEditorsTest {
 protected:
  TdxInplaceHyperLinkEdit* ShowLink(const char* Text, TColor Link) {
    return ShowOnNewHost<TdxInplaceHyperLinkEdit>([Text, Link](TdxInplaceHyperLinkEdit* e) {
      e->SetLinkColor(Link);
      e->SetEditValue(Variant(Utf8ToString(Text)));
    });
  }
  // The longest horizontal run of the colour in the client area: an underline is a long one, the
  // letters' strokes are short.
  static int LongestRunOf(TControl* C, TColor Colour) {
    const std::vector<COLORREF> px = ClientPixels(C);
    const COLORREF want = ColorToRGB(Colour);
    int best = 0;
    for (int y = 0; y < C->Height(); ++y) {
      int run = 0;
      for (int x = 0; x < C->Width(); ++x) {
        run = px[y * C->Width() + x] == want ? run + 1 : 0;
        best = std::max(best, run);
      }
    }
    return best;
  }
};

TEST_F(DxHyperLinkEditTypedLookTest, TypedTextOnTheOpenEditorIsDrawnAsALinkToo) {
  TdxInplaceHyperLinkEdit* edit = ShowLink("", clRed);
  Type("http://example.org/typed");
  EXPECT_GT(LongestRunOf(edit, clRed), 40);
}


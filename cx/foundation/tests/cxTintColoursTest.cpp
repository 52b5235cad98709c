// The ultra-flat look's hot and pressed colours: fixed blends of the face, highlight and window
// system colours, clamped per channel, and the highlight itself where the face is black or white.
#include "cx/foundation/tests/cxFoundationTestUtil.h"
#include "platform/win/SysColors.h"

namespace cx_tint_colours {

struct SysColoursScope {
  SysColoursScope(COLORREF face, COLORREF highlight, COLORREF window) {
    const int indexes[] = {COLOR_BTNFACE, COLOR_HIGHLIGHT, COLOR_WINDOW};
    const COLORREF colours[] = {face, highlight, window};
    SetSysColors(3, indexes, colours);
  }
  ~SysColoursScope() { ResetSysColors(); }
};

TEST(CxTintColours, BlendsTheFaceHighlightAndWindowColours) {
  struct Case {
    COLORREF face, highlight, window;
    COLORREF highlightTint, faceTint;
  } cases[] = {
      // 14/44/40: (28 + 0 + 102, 14 + 0 + 102, 7 + 112 + 102); -2/30/72: (-4 + 184, -2 + 184, -1 + 77 + 184 -> 255).
      {RGB(200, 100, 50), RGB(0, 0, 255), RGB(255, 255, 255), RGB(130, 116, 221), RGB(180, 182, 255)},
      // A negative face share takes from the other two; nothing falls below 0.
      {RGB(250, 10, 10), RGB(0, 0, 0), RGB(0, 0, 0), RGB(35, 1, 1), RGB(0, 0, 0)},
      {RGB(0, 0, 0), RGB(10, 20, 30), RGB(90, 90, 90), RGB(10, 20, 30), RGB(10, 20, 30)},
      {RGB(255, 255, 255), RGB(10, 20, 30), RGB(90, 90, 90), RGB(10, 20, 30), RGB(10, 20, 30)},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << k.face);
    SysColoursScope colours(k.face, k.highlight, k.window);
    EXPECT_EQ(static_cast<COLORREF>(cxHighlightTintColor()), k.highlightTint);
    EXPECT_EQ(static_cast<COLORREF>(cxFaceTintColor()), k.faceTint);
  }
}

}  // namespace cx_tint_colours

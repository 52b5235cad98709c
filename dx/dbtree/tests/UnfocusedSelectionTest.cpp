// The selected node of a tree without the focus, whose highlight HideSelection hides, keeps a
// one-pixel frame in the font colour around its text, and loses it with the selection.
#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/forms/StdCtrls.h"
#include "platform/gdi/Gdi.h"

class UnfocusedSelectionTest : public DbTreeTest {
 protected:
  // How many pixels of Rect's outline are in Colour.
  static int UnfocusedOutline(HWND Window, RECT Rect, COLORREF Colour) {
    HDC dc = GetDC(Window);
    int n = 0;
    for (int x = Rect.left; x < Rect.right; ++x)
      n += (GetPixel(dc, x, Rect.top) == Colour) + (GetPixel(dc, x, Rect.bottom - 1) == Colour);
    for (int y = Rect.top + 1; y < Rect.bottom - 1; ++y)
      n += (GetPixel(dc, Rect.left, y) == Colour) + (GetPixel(dc, Rect.right - 1, y) == Colour);
    ReleaseDC(Window, dc);
    return n;
  }
};

TEST_F(UnfocusedSelectionTest, TheSelectedTextKeepsAFrameWhileTheFocusIsElsewhere) {
  Exec(u"INSERT INTO DEP (ID, PARENT_ID, NAME) VALUES (1, 0, 'aaaa'), (2, 0, 'bbbb')");
  TdxDBTreeView* view = Tree(FullOptions(), u"0");
  view->SetHideSelection(true);
  view->Font()->SetColor(clRed);
  auto* other = new TEdit(form);
  other->SetParent(form);
  other->SetBounds(320, 10, 100, 24);
  other->SetFocus();
  Node(view, 2)->SetSelected(true);
  view->Invalidate();
  Pump();
  ASSERT_FALSE(view->Focused());

  const RECT text = Node(view, 2)->DisplayRect(true);
  const int perimeter = 2 * (text.right - text.left) + 2 * (text.bottom - text.top) - 4;
  const COLORREF red = ColorToColorRef(clRed);
  EXPECT_EQ(UnfocusedOutline(view->Handle(), text, red), perimeter);
  EXPECT_EQ(UnfocusedOutline(view->Handle(), Node(view, 1)->DisplayRect(true), red), 0);
  EXPECT_TRUE(KeepCheckedWindow(view->Handle()));

  view->SetSelected(nullptr);
  view->Invalidate();
  Pump();
  EXPECT_EQ(UnfocusedOutline(view->Handle(), text, red), 0);
}

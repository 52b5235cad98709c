// A header pressed with the mouse shows pressed in every look while the pointer stays over it, and
// as before once the pointer leaves it or the button comes up.
#include "dx/treelist/tests/TreeListOnScreen.h"
#include "platform/win/Input.h"

namespace {

class TreeListPressedHeaderLook : public TreeListOnScreen {
 protected:
  RECT HeaderOnScreen(int Column) {
    const TdxTreeListDrawInfo info = DrawInfo(list_);
    const TdxTreeListHeaderItem* h = info.FindHeader(Column);
    if (!h) {
      ADD_FAILURE() << "column " << Column << " has no header on screen";
      return RECT{};
    }
    RECT r = h->Rect;
    const POINT topLeft = At(r.left, r.top);
    OffsetRect(&r, topLeft.x - r.left, topLeft.y - r.top);
    return r;
  }
  static void MoveTo(POINT P) {
    SimulateMouseMove(P);
    Pump();
  }
};

TEST_F(TreeListPressedHeaderLook, ShowsPressedWhileThePointerIsOverIt) {
  for (TdxLookAndFeel look : {lfStandard, lfFlat, lfUltraFlat}) {
    SCOPED_TRACE(static_cast<int>(look));
    MakeList(2, 2, 100, [look](TOnScreenTreeList* tl) { tl->SetLookAndFeel(look); });
    const RECT header = HeaderOnScreen(0), other = HeaderOnScreen(1);
    const std::vector<COLORREF> plain = ReadScreenPixels(header), otherPlain = ReadScreenPixels(other);
    // Pressed 2 pixels above its bottom, so that 4 pixels down leave it without starting a drag.
    const POINT press{(header.left + header.right) / 2, header.bottom - 2};
    MoveTo(press);
    SimulateMouseDown(TSimButton::Left, press);
    Pump();
    ASSERT_EQ(tsColumnDown, list_->State());
    EXPECT_NE(plain, ReadScreenPixels(header)) << "pressed";
    EXPECT_EQ(otherPlain, ReadScreenPixels(other)) << "the other header";

    MoveTo({press.x, press.y + 4});
    ASSERT_EQ(tsColumnDown, list_->State());
    EXPECT_EQ(plain, ReadScreenPixels(header)) << "the pointer off the header";
    MoveTo(press);
    EXPECT_NE(plain, ReadScreenPixels(header)) << "the pointer back";

    SimulateMouseUp(TSimButton::Left, press);
    Pump();
    EXPECT_EQ(tsNormal, list_->State());
    EXPECT_EQ(plain, ReadScreenPixels(header)) << "released";
    FreeForm();
  }
}

}  // namespace

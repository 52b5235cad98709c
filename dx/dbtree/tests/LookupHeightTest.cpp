// The lookup tree edit's height: whatever height it is given, the text height of its font plus its
// border plus 4, again after its font changes.
#include "dx/dbtree/dxdbtrel.h"
#include "dx/dbtree/tests/DbTreeFixture.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/Text.h"

namespace {

int LookupHeightTextHeight(TFont* Font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font->Handle());
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

int LookupHeightBorder(TWinControl* Control) {
  RECT r{0, 0, 0, 0};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLong(Control->Handle(), GWL_STYLE)), FALSE,
                     static_cast<DWORD>(GetWindowLong(Control->Handle(), GWL_EXSTYLE)));
  return r.bottom - r.top;
}

}  // namespace

class LookupHeightTest : public DbTreeTest {};

TEST_F(LookupHeightTest, TheHeightFollowsTheFontWhateverIsAsked) {
  auto* edit = new TdxDBLookupTreeView(form);
  edit->SetParent(form);
  Pump();
  for (int asked : {0, 7, 100}) {
    SCOPED_TRACE(asked);
    edit->SetBounds(10, 10, 200, asked);
    EXPECT_EQ(edit->Height(), LookupHeightTextHeight(edit->Font()) + LookupHeightBorder(edit) + 4);
    EXPECT_EQ(edit->Width(), 200);
  }
  const int before = edit->Height();
  edit->Font()->SetHeight(-30);
  Pump();
  EXPECT_GT(edit->Height(), before);
  EXPECT_EQ(edit->Height(), LookupHeightTextHeight(edit->Font()) + LookupHeightBorder(edit) + 4);
  delete edit;
}

// The plain border of a shown edit whose 3-D look is switched off is thinner than the sunken one:
// the height follows, as it does for an edit made without the 3-D look.
TEST_F(LookupHeightTest, TheHeightFollowsThe3DLookSwitchedOnAShownEdit) {
  auto* edit = new TdxDBLookupTreeView(form);
  edit->SetParent(form);
  Pump();
  const int sunken = edit->Height();
  for (bool ctl3D : {false, true}) {
    SCOPED_TRACE(ctl3D);
    edit->SetCtl3D(ctl3D);
    Pump();
    EXPECT_EQ(edit->Height(), LookupHeightTextHeight(edit->Font()) + LookupHeightBorder(edit) + 4);
  }
  EXPECT_EQ(edit->Height(), sunken);
  edit->SetCtl3D(false);
  Pump();
  EXPECT_LT(edit->Height(), sunken);
  delete edit;
}

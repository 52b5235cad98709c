// What a cell's class answers a host without an editor: the cursor over the cell and the least
// height of a line of its text, for an in-place class and a stand-alone one.
#include <gtest/gtest.h>

#include "dx/editors/dxCheckEdit.h"
#include "dx/editors/dxTextEdit.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Font.h"
#include "platform/gdi/Objects.h"
#include "platform/gdi/Text.h"
#include "platform/win/Metrics.h"
#include "platform/win/Paint.h"

namespace {

// The metrics are those of the font selected into the context, so Font goes in first and the old
// object goes back before the screen context is released. The caller still owns Font. tmHeight is
// ascent plus descent, without external leading.
int FontHeight(HFONT Font) {
  HDC dc = GetDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Font);
  TEXTMETRIC tm{};
  GetTextMetrics(dc, &tm);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return tm.tmHeight;
}

}  // namespace

// The first two cases leave the view data at crDefault, so the class decides: the text class keeps
// crDefault, the check class answers crArrow. With crHandPoint set, both classes must hand it back
// unchanged.
TEST(CellClassQueries, CursorIsTheViewDatasElseDefaultForTextClassesAndArrowOtherwise) {
  struct Case {
    const char* name;
    TdxInplaceEditClass cls;
    TCursor set, expected;
  };
  const Case cases[] = {
      {"text cell", TdxInplaceTextEdit::StaticEditClass(), crDefault, crDefault},
      {"check cell", TdxInplaceCheckEdit::StaticEditClass(), crDefault, crArrow},
      {"text cell with a cursor", TdxInplaceTextEdit::StaticEditClass(), crHandPoint, crHandPoint},
      {"check cell with a cursor", TdxInplaceCheckEdit::StaticEditClass(), crHandPoint, crHandPoint},
  };
  for (const Case& c : cases) {
    // The view data is filled by hand and no editor is created; the point 5, 5 asked about lies
    // inside the 60 by 20 bounds.
    auto data = c.cls->CreateViewDataObject();
    data->Bounds = {0, 0, 60, 20};
    data->IsEditClass = c.cls->IsEditClass();
    data->Cursor = c.set;
    EXPECT_EQ(c.cls->GetCursorAt(5, 5, data.get()), c.expected) << c.name;
  }
}

TEST(CellClassQueries, MinimumHeightIsTheFontsLineAndTheClassesMargin) {
  // Two sizes show that the answer follows the font and is not a fixed height.
  for (const int size : {8, 20}) {
    // A negative height asks for a character height, not a line height, so the line has to be
    // measured and cannot be taken from size.
    HFONT font = CreateFont(-size, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, u"Arial");
    const int line = FontHeight(font);
    auto inplace = TdxInplaceTextEdit::StaticEditClass()->CreateViewDataObject();
    inplace->Font = font;
    EXPECT_EQ(TdxInplaceTextEdit::StaticEditClass()->GetMinHeight(inplace.get()), line + 3) << size;
    auto standAlone = TdxCheckEdit::StaticEditClass()->CreateViewDataObject();
    standAlone->Font = font;
    ASSERT_FALSE(TdxCheckEdit::StaticEditClass()->IsInplace());
    // The stand-alone class adds a border line above and below and 2 more pixels: with a border 1
    // pixel thick that is line + 4, against line + 3 in place.
    EXPECT_EQ(TdxCheckEdit::StaticEditClass()->GetMinHeight(standAlone.get()),
              line + 2 * GetSystemMetrics(SM_CYBORDER) + 2)
        << size;
    DeleteObject(font);
  }
}

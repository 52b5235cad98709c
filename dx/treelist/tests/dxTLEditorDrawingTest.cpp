// Properties that draw a cell, changed while the cell's editor is open: the editor shows them too.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLEditorDrawingTest : public DxTreeListTest {};

TEST_F(DxTLEditorDrawingTest, ColumnColourAndFontColourReachTheOpenEditor) {
  const struct {
    const char* Name;
    std::function<void(TdxTreeListColumn*)> Set;
    COLORREF Expected;
  } cases[] = {
      {"column colour", [](TdxTreeListColumn* c) { c->SetColor(clYellow); }, RGB(255, 255, 0)},
      {"control colour without a column colour", [](TdxTreeListColumn* c) { c->TreeList()->SetColor(clAqua); },
       RGB(0, 255, 255)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeTreeList(300, 150);
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
    auto* column = tl->CreateColumn(TdxTreeListColumn::StaticClass());
    column->SetWidth(200);
    AddText(tl, nullptr, "ab");
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetFirstNode(), 0, true);
    Pump();
    Key(VK_F2);
    ASSERT_EQ(tl->State(), tsEditing);
    Key(VK_END);  // no selection: the text shows in the font's colour
    c.Set(column);
    Pump();
    HWND editor = tl->InplaceEditor()->Handle();
    ASSERT_TRUE(IsWindowVisible(editor));
    RECT r;
    GetClientRect(editor, &r);
    // The right end of the editor holds no text: only its background.
    POINT p{r.right - 4, (r.top + r.bottom) / 2};
    ClientToScreen(editor, &p);
    EXPECT_EQ(ScreenPixel(p), c.Expected);
    // The text takes the column's font colour as well.
    TFont red;
    red.Assign(column->Font());
    red.SetColor(clRed);
    column->SetFont(&red);
    Pump();
    int inked = 0;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) {
        POINT q{x, y};
        ClientToScreen(editor, &q);
        inked += ScreenPixel(q) == RGB(255, 0, 0);
      }
    EXPECT_GT(inked, 0);
    delete forms_.back();
    forms_.pop_back();
    Pump();
  }
}

}  // namespace

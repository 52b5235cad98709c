// A drawing property changed while the focused cell's editor is open paints the list and the editor
// as they are painted when the editor is opened after the change.

#include <functional>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"

namespace {

struct TdxTLEditorPropCase {
  const char* Name;
  std::function<void(TTestTreeList*)> Change;
};

class DxTLEditorPropsTest : public DxTreeListTest {
 protected:
  // Columns of 100 pixels, rows "one" / "two" / "three", the focus on "two" column 1, editing per
  // cell; the editor opened with F2 when Open, Change made before or after.
  std::vector<COLORREF> Picture(const TdxTLEditorPropCase* c, bool ChangeWhileOpen, bool* EditorShown = nullptr) {
    auto* tl = MakeTreeListOf<TTestTreeList>(400, 200, [](TTestTreeList* l) {
      for (int i = 0; i < 3; ++i) l->CreateColumnOf<TdxTreeListColumn>(l->Owner())->SetWidth(100);
      l->SetOptionFlags((l->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
      for (const char* t : {"one", "two", "three"}) {
        TdxTreeListNode* n = AddText(l, nullptr, t);
        n->SetString(1, u"Oslo");
      }
      l->SetFocusedNode(l->GetAbsoluteNode(1), 1, false);
    });
    tl->SetFocus();
    Pump();
    if (c && !ChangeWhileOpen) {
      c->Change(tl);
      Pump();
    }
    Key(VK_F2);
    if (c && ChangeWhileOpen) {
      c->Change(tl);
      Pump();
    }
    if (EditorShown) *EditorShown = tl->State() == tsEditing;
    std::vector<COLORREF> pixels = ReadClientPixels(tl->Handle());
    delete forms_.back();
    forms_.pop_back();
    Pump();
    return pixels;
  }
};

TEST_F(DxTLEditorPropsTest, PropertyChangedWhileEditingPaintsAsWhenSetBeforeOpening) {
  const std::vector<TdxTLEditorPropCase> cases = {
      {"column Font size", [](TTestTreeList* l) { l->GetColumn(1)->Font()->SetSize(16); }},
      {"column Alignment", [](TTestTreeList* l) { l->GetColumn(1)->SetAlignment(taRightJustify); }},
      {"control Font colour", [](TTestTreeList* l) { l->Font()->SetColor(clRed); }},
      {"column width", [](TTestTreeList* l) { l->GetColumn(1)->SetWidth(160); }},
      {"ShowBands", [](TTestTreeList* l) { l->SetShowBands(!l->ShowBands()); }},
  };
  bool shown = false;
  const std::vector<COLORREF> plain = Picture(nullptr, false, &shown);
  ASSERT_TRUE(shown) << "F2 opens the editor";
  for (const TdxTLEditorPropCase& c : cases) {
    SCOPED_TRACE(c.Name);
    bool shownBefore = false, shownAfter = false;
    const std::vector<COLORREF> before = Picture(&c, false, &shownBefore);
    const std::vector<COLORREF> after = Picture(&c, true, &shownAfter);
    EXPECT_TRUE(shownBefore);
    EXPECT_EQ(shownAfter, shownBefore);
    EXPECT_NE(before, plain) << c.Name << " draws nothing";
    EXPECT_EQ(after, before) << c.Name << " changed under the open editor paints otherwise";
  }
}

}  // namespace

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
  // cell; the editor opened with F2 when Open, Change made before or after. With MaskColumn, column 1
  // is a mask column without a mask (its editor the mask editor).
  std::vector<COLORREF> Picture(const TdxTLEditorPropCase* c, bool ChangeWhileOpen, bool* EditorShown = nullptr,
                                bool MaskColumn = false) {
    auto* tl = MakeTreeListOf<TTestTreeList>(400, 200, [MaskColumn](TTestTreeList* l) {
      for (int i = 0; i < 3; ++i) {
        TdxTreeListColumn* column = i == 1 && MaskColumn ? l->CreateColumnOf<TdxTreeListMaskColumn>(l->Owner())
                                                         : l->CreateColumnOf<TdxTreeListColumn>(l->Owner());
        column->SetWidth(100);
      }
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

  // Each case changed before the editor opened and while it is open paints alike, and draws.
  void ExpectChangesPaintAlike(const std::vector<TdxTLEditorPropCase>& Cases, bool MaskColumn) {
    bool shown = false;
    const std::vector<COLORREF> plain = Picture(nullptr, false, &shown, MaskColumn);
    ASSERT_TRUE(shown) << "F2 opens the editor";
    for (const TdxTLEditorPropCase& c : Cases) {
      SCOPED_TRACE(c.Name);
      bool shownBefore = false, shownAfter = false;
      const std::vector<COLORREF> before = Picture(&c, false, &shownBefore, MaskColumn);
      const std::vector<COLORREF> after = Picture(&c, true, &shownAfter, MaskColumn);
      EXPECT_TRUE(shownBefore);
      EXPECT_EQ(shownAfter, shownBefore);
      EXPECT_NE(before, plain) << c.Name << " draws nothing";
      EXPECT_EQ(after, before) << c.Name << " changed under the open editor paints otherwise";
    }
  }
};

TEST_F(DxTLEditorPropsTest, PropertyChangedWhileEditingPaintsAsWhenSetBeforeOpening) {
  ExpectChangesPaintAlike(
      {
          {"column Font size", [](TTestTreeList* l) { l->GetColumn(1)->Font()->SetSize(16); }},
          {"column Alignment", [](TTestTreeList* l) { l->GetColumn(1)->SetAlignment(taRightJustify); }},
          {"control Font colour", [](TTestTreeList* l) { l->Font()->SetColor(clRed); }},
          {"column width", [](TTestTreeList* l) { l->GetColumn(1)->SetWidth(160); }},
          {"ShowBands", [](TTestTreeList* l) { l->SetShowBands(!l->ShowBands()); }},
      },
      false);
}

TEST_F(DxTLEditorPropsTest, ColoursAndGridChangedUnderAnOpenMaskEditorPaintAsWhenSetBeforeOpening) {
  ExpectChangesPaintAlike(
      {
          {"column Color", [](TTestTreeList* l) { l->GetColumn(1)->SetColor(clYellow); }},
          {"column Font colour", [](TTestTreeList* l) { l->GetColumn(1)->Font()->SetColor(clRed); }},
          {"control Color", [](TTestTreeList* l) { l->SetColor(clAqua); }},
          {"ShowGrid", [](TTestTreeList* l) { l->SetShowGrid(true); }},
      },
      true);
}

}  // namespace

// What the open editor takes from its column and its tree list (colour, font, border), changed while
// it is open: the screen shows what opening the editor after the change shows.
#include <functional>
#include <vector>

#include "dx/treelist/tests/dxTreeListTestSupport.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Colors.h"

namespace {

struct TTreeListInputEditorLookCase {
  const char* Name;
  std::function<void(TTestTreeList*)> Change;
};

class TreeListInputEditorLooksAfterChange : public DxTreeListTest {
 protected:
  // Column 1 is a mask column without a mask (its editor is the mask editor); rows "one" / "two" / "three" read "Oslo" there, the
  // focus on "two" column 1. The editor opened with F2; Change made before or after it opened.
  std::vector<COLORREF> Picture(const TTreeListInputEditorLookCase* c, bool ChangeWhileOpen, bool* Shown) {
    auto* tl = MakeTreeListOf<TTestTreeList>(400, 200, [](TTestTreeList* l) {
      l->CreateColumnOf<TdxTreeListColumn>(l->Owner())->SetWidth(100);
      l->CreateColumnOf<TdxTreeListMaskColumn>(l->Owner())->SetWidth(100);
      l->CreateColumnOf<TdxTreeListColumn>(l->Owner())->SetWidth(100);
      l->SetOptionFlags((l->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
      for (const char* t : {"one", "two", "three"}) AddText(l, nullptr, t)->SetString(1, u"Oslo");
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
    *Shown = tl->State() == tsEditing;
    std::vector<COLORREF> pixels = ReadClientPixels(tl->Handle());
    delete forms_.back();
    forms_.pop_back();
    Pump();
    return pixels;
  }
};

TEST_F(TreeListInputEditorLooksAfterChange, ChangedWhileOpenPaintsAsWhenChangedBeforeOpening) {
  const std::vector<TTreeListInputEditorLookCase> cases = {
      {"column Color", [](TTestTreeList* l) { l->GetColumn(1)->SetColor(clYellow); }},
      {"column Font colour", [](TTestTreeList* l) { l->GetColumn(1)->Font()->SetColor(clRed); }},
      {"control Color", [](TTestTreeList* l) { l->SetColor(clAqua); }},
      {"ShowGrid", [](TTestTreeList* l) { l->SetShowGrid(true); }},
  };
  bool shown = false;
  const std::vector<COLORREF> plain = Picture(nullptr, false, &shown);
  ASSERT_TRUE(shown);
  for (const TTreeListInputEditorLookCase& c : cases) {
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

// A property that changes the layout's sizes, set on a shown tree list (and while its in-place
// editor is open), gives the picture of a tree list that had the value before it was shown.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class LayoutSetAfterShow : public DxTreeListTest {
 public:
  using Setter = std::function<void(TTestTreeList*)>;
  // Two bands of two columns, a parent with two children and a second root, the cell (row 1,
  // column 1) focused; Before runs before the form is shown.
  TTestTreeList* Build(const Setter& Before) {
    auto* tl = MakeTreeListOf<TTestTreeList>(400, 240, [&](TTestTreeList* tl) {
      tl->SetDefaultLayout(false);
      tl->SetOptionFlags((tl->OptionFlags() | dxtlo::Editing) & ~dxtlo::RowSelect);
      tl->Bands()->Items(0)->SetWidth(180);
      tl->Bands()->Add()->SetWidth(180);
      for (int i = 0; i < 4; ++i) {
        TdxTreeListColumn* c = tl->CreateColumn(TdxTreeListColumn::StaticClass());
        c->SetBandIndex(i / 2);
        c->SetWidth(90);
        c->SetCaption(Utf8ToString("Col" + std::to_string(i)));
      }
      TdxTreeListNode* parent = AddText(tl, nullptr, "Петров");
      AddText(tl, parent, "child one")->SetString(1, u"x1");
      AddText(tl, parent, "child two")->SetString(1, u"x2");
      AddText(tl, nullptr, "Иванов")->SetString(2, u"z");
      parent->SetExpanded(true);
      if (Before) Before(tl);
    });
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetAbsoluteNode(1), 1, true);
    Pump();
    return tl;
  }
  void Drop() {
    delete forms_.back();
    forms_.pop_back();
    Pump();
  }
};

struct LayoutCase {
  const char* Name;
  LayoutSetAfterShow::Setter Set;
};

// An empty image list of Size x Size owned by the tree list's form.
TImageList* LayoutSetAfterShowImages(TTestTreeList* t, int Size) {
  auto* list = new TImageList(t->Owner());
  list->SetWidth(Size);
  list->SetHeight(Size);
  return list;
}

std::vector<LayoutCase> LayoutCases() {
  auto font = [](int Size) { return [Size](TFont* F) { F->SetSize(Size); }; };
  return {
      {"ShowBands", [](TTestTreeList* t) { t->SetShowBands(true); }},
      {"BandFont",
       [=](TTestTreeList* t) {
         t->SetShowBands(true);
         font(14)(t->BandFont());
       }},
      {"HeaderFont", [=](TTestTreeList* t) { font(14)(t->HeaderFont()); }},
      {"Font", [=](TTestTreeList* t) { font(12)(t->Font()); }},
      {"LookAndFeel", [](TTestTreeList* t) { t->SetLookAndFeel(lfFlat); }},
      {"ShowHeader", [](TTestTreeList* t) { t->SetShowHeader(false); }},
      {"ShowFooter", [](TTestTreeList* t) { t->SetShowFooter(true); }},
      {"DefaultRowHeight", [](TTestTreeList* t) { t->SetDefaultRowHeight(30); }},
      {"ShowIndicator", [](TTestTreeList* t) { t->SetShowIndicator(true); }},
      {"ShowGrid", [](TTestTreeList* t) { t->SetShowGrid(true); }},
      {"RowSeparatorLineWidth",
       [](TTestTreeList* t) {
         t->SetShowGrid(true);
         t->SetRowSeparatorLineWidth(3);
       }},
      {"HeaderPanelRowCount", [](TTestTreeList* t) { t->SetHeaderPanelRowCount(2); }},
      {"BandRowCount",
       [](TTestTreeList* t) {
         t->SetShowBands(true);
         t->SetBandRowCount(2);
       }},
      {"ShowNewItemRow", [](TTestTreeList* t) { t->SetShowNewItemRow(true); }},
      {"PaintStyle", [](TTestTreeList* t) { t->SetPaintStyle(psOutlook); }},
      {"ShowRoot", [](TTestTreeList* t) { t->SetShowRoot(false); }},
      {"Images", [](TTestTreeList* t) { t->SetImages(LayoutSetAfterShowImages(t, 24)); }},
      {"StateImages", [](TTestTreeList* t) { t->SetStateImages(LayoutSetAfterShowImages(t, 22)); }},
      {"left fixed band", [](TTestTreeList* t) { t->Bands()->Items(0)->SetFixed(bfLeft); }},
      {"FixedBandLineWidth",
       [](TTestTreeList* t) {
         t->Bands()->Items(1)->SetFixed(bfRight);
         t->SetFixedBandLineWidth(6);
       }},
      {"ShowPreviewGrid",
       [](TTestTreeList* t) {
         t->SetShowGrid(true);
         t->SetShowPreviewGrid(false);
       }},
  };
}

TEST_F(LayoutSetAfterShow, TheShownPictureEqualsTheOneWithTheValueSetBeforeShow) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.Name);
    Build(c.Set);
    const auto expected = ScreenSnapshot();
    Drop();
    auto* tl = Build(nullptr);
    const auto plain = ScreenSnapshot();
    c.Set(tl);
    Pump();
    EXPECT_NE(plain, expected) << "the property draws nothing";
    EXPECT_TRUE(ScreenSnapshot() == expected);
    Drop();
  }
}

TEST_F(LayoutSetAfterShow, AnOpenEditorMovesWithTheCellItEdits) {
  for (const LayoutCase& c : LayoutCases()) {
    SCOPED_TRACE(c.Name);
    auto* tl = Build(c.Set);
    Key(VK_F2);
    ASSERT_EQ(tl->State(), tsEditing);
    const auto expected = ScreenSnapshot();
    Drop();
    tl = Build(nullptr);
    Key(VK_F2);
    ASSERT_EQ(tl->State(), tsEditing);
    c.Set(tl);
    Pump();
    if (tl->State() == tsEditing) {
      // Still open: it stands over its cell exactly as when opened there.
      EXPECT_TRUE(ScreenSnapshot() == expected);
    } else {
      // Closed by the change: the picture is that of the cell without an editor.
      EXPECT_TRUE(ScreenIsRepainted(tl));
    }
    Drop();
  }
}

TEST_F(LayoutSetAfterShow, AnEditorWhoseCellLeavesTheScreenClosesAndKeepsItsText) {
  auto* tl = Build(nullptr);
  Key(VK_F2);
  ASSERT_EQ(tl->State(), tsEditing);
  Type(u"Ж😀");
  tl->SetDefaultRowHeight(300);  // the edited second row no longer fits under the first
  Pump();
  RECT cell;
  tl->GetCellRect(tl->FocusedNode(), 1, cell);
  ASSERT_EQ(cell.left, -1);
  EXPECT_NE(tl->State(), tsEditing);
  EXPECT_FALSE(tl->InplaceEditor()->IsVisible());
  EXPECT_NE(StringToUtf8(tl->FocusedNode()->GetString(1)).find("Ж😀"), std::string::npos);
  EXPECT_TRUE(ScreenIsRepainted(tl));
}

}  // namespace

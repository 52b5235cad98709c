// The in-place editor open while the structure under it changes: the node, its column or its band
// goes, the rows are sorted, cleared or collapsed. The editor never writes to what is gone, and a
// value typed into a cell that stays is kept.
#include "dx/treelist/tests/dxTreeListTestSupport.h"

namespace {

class DxTLEditorAndStructureTest : public DxTreeListTest {
 protected:
  // Columns c0 (band A), c1 (band B); roots "b", "c", "a" (c has a child "c1", expanded); the editor
  // open on root "c", column 0, with "Z" typed at its end.
  TTestTreeList* MakeEditing() {
    auto* tl = MakeTreeList(500, 300);
    tl->SetDefaultLayout(false);
    tl->SetOptionFlags((tl->OptionFlags() & ~dxtlo::RowSelect) | dxtlo::Editing);
    tl->SetOptionFlagsEx(tl->OptionFlagsEx() & ~dxtlox::BandHeaderWidth);
    tl->SetShowBands(true);
    tl->Bands()->Add();
    for (int i = 0; i < 2; ++i) tl->CreateColumn(TdxTreeListColumn::StaticClass())->SetBandIndex(i);
    for (const char* t : {"b", "c", "a"}) AddText(tl, nullptr, t)->SetString(1, u"v");
    AddText(tl, tl->GetItem(1), "c1");
    tl->GetItem(1)->Expand(false);
    tl->SetFocus();
    tl->SetFocusedNode(tl->GetItem(1), 0, true);
    Pump();
    Key(VK_F2);
    Key(VK_END);
    Type(u"Z");
    EXPECT_EQ(tl->State(), tsEditing);
    return tl;
  }
  // Column Column's texts of every node in tree order.
  static std::string Rows(TCustomdxTreeListControl* tl, int Column) {
    std::string s;
    for (TdxTreeListNode* n = tl->GetFirstNode(); n; n = n->GetNext()) s += StringToUtf8(n->GetString(Column)) + " ";
    return s;
  }
};

TEST_F(DxTLEditorAndStructureTest, ChangesThatKeepTheCellSaveTheTypedText) {
  const struct {
    const char* Name;
    std::function<void(TTestTreeList*)> Change;
  } cases[] = {
      {"sorted by a header click",
       [](TTestTreeList* t) {
         t->SetOptionFlags(t->OptionFlags() | dxtlo::AutoSort);
         t->DoColumnClick(t->GetColumn(0));
       }},
      {"another column hidden", [](TTestTreeList* t) { t->GetColumn(1)->SetVisible(false); }},
      {"its column hidden", [](TTestTreeList* t) { t->GetColumn(0)->SetVisible(false); }},
      {"its band deleted", [](TTestTreeList* t) { delete t->Bands()->Items(0); }},
      {"another band fixed before it", [](TTestTreeList* t) { t->Bands()->Items(1)->SetFixed(bfLeft); }},
      {"an option changed", [](TTestTreeList* t) { t->SetOptionFlags(t->OptionFlags() ^ dxtlo::AutoWidth); }},
      {"the window resized", [](TTestTreeList* t) { t->SetBounds(0, 0, 450, 250); }},
      {"scrolled sideways", [](TTestTreeList* t) { t->SetLeftCoord(30); }},
      {"its child collapsed away", [](TTestTreeList* t) { t->GetItem(1)->Collapse(false); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeEditing();
    TdxTreeListNode* edited = tl->FocusedNode();
    c.Change(tl);
    Pump();
    // The editor may stay on its cell; the text typed is saved when it closes.
    if (tl->State() == tsEditing) Key(VK_RETURN);
    EXPECT_NE(tl->State(), tsEditing);
    EXPECT_EQ(Text(edited), "cZ");
    EXPECT_EQ(Rows(tl, 1).find('Z'), std::string::npos) << "written into the next column";
    delete forms_.back();
    forms_.pop_back();
  }
}

TEST_F(DxTLEditorAndStructureTest, ChangesThatRemoveTheCellCloseTheEditorWithoutWritingToIt) {
  const struct {
    const char* Name;
    std::function<void(TTestTreeList*)> Change;
  } cases[] = {
      {"the node deleted", [](TTestTreeList* t) { delete t->GetItem(1); }},
      {"all nodes cleared", [](TTestTreeList* t) { t->ClearNodes(); }},
      {"the column freed", [](TTestTreeList* t) { delete t->GetColumn(0); }},
      {"the parent of the node deleted", [](TTestTreeList* t) {
         t->SetFocusedNode(t->GetItem(1)->GetFirstChild(), 0, true);
         t->ShowEditor();
         delete t->GetItem(1);
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto* tl = MakeEditing();
    c.Change(tl);
    Pump();
    // An editor still open may only show a cell that is left; closing it writes no "Z" anywhere.
    if (tl->State() == tsEditing) Key(VK_RETURN);
    EXPECT_NE(tl->State(), tsEditing);
    if (tl->InplaceEditor()) {
      EXPECT_FALSE(IsWindowVisible(tl->InplaceEditor()->Handle()));
    }
    for (int i = 0; i < tl->GetColumnCount(); ++i) EXPECT_EQ(Rows(tl, i).find('Z'), std::string::npos);
    // The keys go on working on what is left.
    Key(VK_DOWN);
    Key(VK_F2);
    Key(VK_ESCAPE);
    delete forms_.back();
    forms_.pop_back();
    Pump();
  }
}

}  // namespace

// Drawing settings of the data-aware tree changed while it is on screen: the tree shows exactly the
// picture it shows when the same settings were given before its form was shown.
#include <functional>
#include <string>
#include <vector>

#include "DbTreeEditTestSupport.h"
#include "dx/dbgrid/dxDBColumnText.h"
#include "platform/display/testing/ScreenPixels.h"

namespace {

class DxDBTLViewSetAfterShowTest : public DxDBTreeListEditTest {
 protected:
  // A tree on a new form, given Change before the form is shown (Before) or after it (else); the
  // record 5 is focused and the tree has the focus. The tree's client pixels as the screen shows them.
  std::vector<COLORREF> Picture(const std::function<void(TdxDBTreeList*)>& Change, bool Before) {
    deps = Query("SELECT * FROM DEP ORDER BY ID");
    deps->Open();
    TForm* form = NewForm<TForm>(nullptr);
    forms_.push_back(form);
    form->SetBounds(50, 50, 440, 360);
    tree = new TdxDBTreeList(form);
    tree->SetParent(form);
    tree->SetBounds(0, 0, 400, 300);
    auto* name = tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree);
    name->SetFieldName(u"NAME");
    name->SetWidth(120);
    tree->CreateColumnEx(TdxDBTreeListColumn::StaticClass(), tree)->SetFieldName(u"ID");
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetPreviewFieldName(u"NAME");
    tree->SetDataSource(SourceOf(deps));
    if (Before) Change(tree);
    form->Show();
    Pump();
    for (int i = 0; i < tree->GetAbsoluteCount(); ++i) tree->GetAbsoluteNode(i)->SetExpanded(true);
    tree->SetFocus();
    tree->SetFocusedNode(tree->FindNodeByKey(5), 0, true);
    Pump();
    if (!Before) {
      Change(tree);
      Pump();
    }
    auto pixels = ReadClientPixels(tree->Handle());
    forms_.pop_back();
    delete form;
    Pump();
    return pixels;
  }
  static std::function<void(TdxDBTreeList*)> ViewWith(TdxDBTreeListOptionsView Add, TdxDBTreeListOptionsView Drop = {}) {
    return [=](TdxDBTreeList* t) { t->SetOptionsView(t->OptionsView() + Add - Drop); };
  }
};

TEST_F(DxDBTLViewSetAfterShowTest, ASettingGivenToTheShownTreeDrawsAsIfGivenBeforeShow) {
  struct Case {
    const char* name;
    std::function<void(TdxDBTreeList*)> change;
  };
  const Case cases[] = {
      {"indicator", ViewWith({etoIndicator})},
      {"wider indicator", [](TdxDBTreeList* t) {
         t->SetOptionsView(t->OptionsView() + TdxDBTreeListOptionsView{etoIndicator});
         t->SetGrIndicatorWidth(30);
       }},
      {"invert select", ViewWith({etoInvertSelect})},
      {"no row select", ViewWith({}, {etoRowSelect})},
      {"hidden focus rect", ViewWith({etoHideFocusRect}, {etoRowSelect})},
      {"preview", ViewWith({etoPreview})},
      {"short preview", [](TdxDBTreeList* t) {
         t->SetOptionsView(t->OptionsView() + TdxDBTreeListOptionsView{etoPreview});
         t->SetPreviewMaxLength(3);
       }},
      {"end ellipsis", [](TdxDBTreeList* t) {
         t->SetOptionsView(t->OptionsView() + TdxDBTreeListOptionsView{etoDrawEndEllipsis});
         t->Columns(0)->SetWidth(40);
       }},
      {"no bitmap", ViewWith({}, {etoUseBitmap})},
  };
  const auto plain = Picture([](TdxDBTreeList*) {}, true);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto before = Picture(c.change, true);
    const auto after = Picture(c.change, false);
    ASSERT_EQ(before.size(), after.size());
    EXPECT_TRUE(before == after) << "the shown tree draws otherwise than one given the setting first";
    if (std::string(c.name) != "no bitmap") {
      EXPECT_FALSE(before == plain) << "the setting draws nothing";
    }
  }
}

// A memo column's text length set on the shown tree cuts the texts it already shows.
TEST_F(DxDBTLViewSetAfterShowTest, AMemoLengthSetOnTheShownTreeCutsTheShownTexts) {
  std::string texts[2];
  for (bool before : {true, false}) {
    deps = Query("SELECT * FROM DEP ORDER BY ID");
    deps->Open();
    tree = new TdxDBTreeList(NewShownForm());
    tree->SetParent(static_cast<TWinControl*>(tree->Owner()));
    auto* memo = static_cast<TdxDBTreeListMemoColumn*>(
        tree->CreateColumnEx(TdxDBTreeListMemoColumn::StaticClass(), tree));
    memo->SetFieldName(u"NAME");
    if (before) memo->SetMaxDisplayLength(3);
    tree->SetKeyField(u"ID");
    tree->SetParentField(u"PARENT_ID");
    tree->SetDataSource(SourceOf(deps));
    Pump();
    if (!before) {
      memo->SetMaxDisplayLength(3);
      Pump();
    }
    String s;
    tree->GetNodeString(tree->FindNodeByKey(5), 0, s);
    texts[before] = StringToUtf8(s);
  }
  EXPECT_EQ(texts[false], texts[true]);
  EXPECT_EQ(texts[true].rfind("Ква", 0), 0u);
  EXPECT_NE(texts[true], "Квартал");
}

}  // namespace

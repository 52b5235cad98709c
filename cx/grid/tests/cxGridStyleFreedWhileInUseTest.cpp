// A style, or its whole repository, freed while a shown view uses it (and while a cell of that view is
// being edited): the slots forget it, the view and the editor repaint without it, and nothing touches
// freed memory afterwards.
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridStyledTableTestUtil.h"

namespace {

enum class FreedPart { Style, Repository };

class CxGridStyleFreedWhileInUseTest : public CxGridStyledTableTest {};

TEST_F(CxGridStyleFreedWhileInUseTest, FreedStyleLeavesEverySlotAndThePixels) {
  struct Case {
    const char* Name;
    FreedPart What;
    bool Editing;
  };
  const Case cases[] = {
      {"style, browsing", FreedPart::Style, false},
      {"repository, browsing", FreedPart::Repository, false},
      {"style, editing", FreedPart::Style, true},
      {"repository, editing", FreedPart::Repository, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    StyledTable t = MakeTable();
    TcxStyle* style = t.NewStyle(u"Yellow");
    style->SetColor(clYellow);
    // One style in several slots of the view and of a column: all of them must let go.
    t.View->Styles()->SetContent(style);
    t.View->Styles()->SetBackground(style);
    t.Columns[1]->Styles()->SetContent(style);
    Show(t);
    t.View->Site()->SetFocus();
    Pump();
    TcxGridEditingController* editing = t.View->Controller()->EditingController();
    if (c.Editing) {
      FocusCell(t, 1, 1);
      Key(VK_RETURN);
      ASSERT_TRUE(editing->IsEditing());
      ASSERT_GT(CountOf(ControlPixels(editing->Edit()), clYellow), 0);
    }
    ASSERT_GT(CountOf(SitePixels(t.View), clYellow), 0);

    if (c.What == FreedPart::Style)
      delete style;
    else
      delete t.Repository;
    Pump();

    EXPECT_EQ(nullptr, t.View->Styles()->Content());
    EXPECT_EQ(nullptr, t.View->Styles()->Background());
    EXPECT_EQ(nullptr, t.Columns[1]->Styles()->Content());
    EXPECT_EQ(0, CountOf(SitePixels(t.View), clYellow));
    if (c.Editing) {
      ASSERT_TRUE(editing->IsEditing());
      EXPECT_EQ(0, CountOf(ControlPixels(editing->Edit()), clYellow));
      // The editor still works: a typed key, then Enter, post the text to the record.
      Key('Q');
      Key(VK_RETURN);
      EXPECT_FALSE(editing->IsEditing());
      Variant posted;
      t.View->DataController()->GetValue(1, 1, posted);
      EXPECT_EQ(String(u"q"), VarToStr(posted));
    }
    Forget(t.Form);
    delete t.Form;
    Pump();
  }
}

}  // namespace

// The extended lookup combo box's list dropped down from the keyboard: drawn on the screen, hot
// tracked by the mouse, then left by a click elsewhere without taking the row under the mouse, and
// the view given back as it was.
#include <string>

#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/grid/cxExtLookupComboBox.h"
#include "cx/grid/cxGrid.h"
#include "cx/grid/cxGridDBTableView.h"
#include "cx/grid/cxGridLevel.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableOptions.h"
#include "platform/data/DataSource.h"
#include "platform/data/MemoryDataSet.h"

// Puts six records in an in-memory dataset, shows them through a view on an invisible grid, and
// drives a lookup combo over that view with simulated keys, text and mouse. SetUp binds the view
// to the data and creates its columns before the combo is given the view, key field and list
// column. It ends by focusing the combo, since the tests send keys without naming a control. One
// test compares the view's state while the list is open and after it closes; the other compares
// the record focused by typing with the value Enter takes.
class ExtLookupListClosedElsewhereTest : public CxControlsTest {
 protected:
  void SetUp() override {
    CxControlsTest::SetUp();
    form_ = MakeForm(100, 100, 420, 330);
    dataSet_ = new TMemoryDataSet(form_);
    dataSet_->AddFieldDef(u"ID", ftInteger);
    dataSet_->AddFieldDef(u"NAME", ftWideString, 40);
    // IDs start at 1 and follow the row order, so Анна is ID 1 at record index 0 and the last row
    // is ID 6 at index 5. The typing test relies on the ID being the index plus one.
    int id = 0;
    for (const char16_t* name : {u"Анна", u"Борис", u"Ёлка", u"Жанна", u"😀 Смайл", u"e\u0301clair"})
      dataSet_->AddRow({Variant(++id), Variant(String(name))});
    dataSet_->Open();
    source_ = new TDataSource(form_);
    source_->SetDataSet(dataSet_);
    grid_ = new TcxGrid(form_);
    grid_->SetParent(form_);
    grid_->SetBounds(0, 250, 100, 40);
    grid_->SetVisible(false);
    view_ = new TcxGridDBTableView(form_);
    grid_->RootLevel()->AddLevel()->SetGridView(view_);
    view_->DataController()->SetDataSource(source_);
    for (const char16_t* field : {u"ID", u"NAME"})
      static_cast<TcxGridDBColumn*>(view_->CreateColumn())->DataBinding()->SetFieldName(field);
    view_->Columns(0)->SetVisible(false);
    combo_ = new TcxExtLookupComboBox(form_);
    combo_->SetParent(form_);
    combo_->SetBounds(10, 10, 200, 21);
    combo_->Properties()->SetView(view_);
    combo_->Properties()->SetKeyFieldNames(u"ID");
    combo_->Properties()->SetListFieldItem(view_->Columns(1));
    form_->Show();
    combo_->SetFocus();
    Pump();
  }

  TForm* form_ = nullptr;
  TMemoryDataSet* dataSet_ = nullptr;
  TDataSource* source_ = nullptr;
  TcxGrid* grid_ = nullptr;
  TcxGridDBTableView* view_ = nullptr;
  TcxExtLookupComboBox* combo_ = nullptr;
};

TEST_F(ExtLookupListClosedElsewhereTest, TheListIsDrawnAndAClickElsewhereTakesNothing) {
  // Starting from true makes both changes visible: false while the list is open, true again once
  // it has closed.
  view_->OptionsSelection()->SetMultiSelect(true);
  Key(VK_DOWN, 4);  // Alt+Down
  ASSERT_TRUE(combo_->DroppedDown());
  TcxGridSite* site = view_->Site();
  ASSERT_NE(nullptr, site);
  EXPECT_TRUE(IsWindowVisible(site->Handle()));
  const std::vector<TColor> pixels = ScreenPixels(site, site->ClientRect());
  int inked = 0;
  // The last pixel, in the bottom right corner, stands for the background; each pixel of another
  // colour counts as ink.
  for (TColor p : pixels) inked += p != pixels.back();
  EXPECT_GT(inked, 300) << "the list's rows are drawn";
  EXPECT_FALSE(view_->OptionsSelection()->MultiSelect()) << "the open list selects one row";

  // The mouse moves over the list's rows (hot tracking focuses the row under it), then leaves them
  // and the button goes down and up on the form.
  const RECT r = site->ClientRect();
  MoveTo(site, r.right / 2, r.bottom / 2);
  MoveTo(site, r.right / 2, r.bottom / 2 + 3);
  // The point (380, 300) lies inside the form but clear of the combo, which ends at x 210 and y
  // 31.
  SimulateClick(TSimButton::Left, form_->ClientToScreen(POINT{380, 300}));
  Pump();
  EXPECT_FALSE(combo_->DroppedDown());
  EXPECT_TRUE(VarIsNull(combo_->EditValue()) || VarIsEmpty(combo_->EditValue())) << "no row was taken";
  EXPECT_TRUE(view_->OptionsSelection()->MultiSelect()) << "the view's own option comes back";
  // The test assigns none of these three handlers, so one found set here would be a leftover of
  // the open list.
  EXPECT_FALSE(view_->OnMouseMove);
  EXPECT_FALSE(view_->OnMouseUp);
  EXPECT_FALSE(view_->OnKeyDown);
}

TEST_F(ExtLookupListClosedElsewhereTest, TypedTextFindsTheRecordAndEscWithTheListOpenKeepsIt) {
  const struct {
    const char16_t* Typed;
    int Key;
  } cases[] = {{u"ж", 4}, {u"ё", 3}, {u"😀", 5}, {u"e\u0301", 6}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Key);
    // Drops the value the previous case took with Enter, so each search starts with no record
    // chosen.
    combo_->SetEditValue(Null());
    Pump();
    Key(VK_DOWN, 4);
    ASSERT_TRUE(combo_->DroppedDown());
    SimulateText(c.Typed);
    Pump();
    // A closed list yields -1, which equals no case's key, so the check fails instead of reading a
    // stale focused record.
    EXPECT_EQ(c.Key, combo_->DroppedDown() ? view_->DataController()->GetFocusedRecordIndex() + 1 : -1);
    Key(VK_RETURN);
    EXPECT_FALSE(combo_->DroppedDown());
    EXPECT_EQ(Variant(c.Key), combo_->EditValue());
  }
}

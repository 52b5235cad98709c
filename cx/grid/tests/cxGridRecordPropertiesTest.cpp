// A column's editor properties over the SQLite people on a shown form: OnGetProperties draws and
// edits one record's cell with other properties than the column's (a right-aligned text, a check
// box), the editor that AlwaysShowEditor keeps open changes with the record, and an editor made for
// properties the column lets go closes.
#include "cx/editors/cxCheckBox.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableRowViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/win/Input.h"

#include <memory>

// Holds two sets of properties that a handler can give to a single row. The drawing is checked by
// reading pixels from the screen, and the editing by the class of the editor that opens.
class CxGridRecordPropertiesTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    rightAligned_->SetHorzAlignment(taRightJustify);
  }
  void ShowFocused() {
    ShowPlainRows(40, 140, 80, 360, 240);
    view_->Site()->SetFocus();
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    Pump();
  }
  // The surname's cell of the row ARow shows AProperties, the others the column's own.
  void ChooseForRow(int ARow, TcxCustomEditProperties* AProperties) {
    // The handler keeps a bare pointer, so the properties must outlive its use. Each call replaces
    // the previous handler, which returns the row chosen before to the column's own properties.
    // Leaving AChosen alone means the same.
    Column(u"SURNAME")->SetOnGetProperties(
        [ARow, AProperties](TcxCustomGridTableItem*, TcxCustomGridRecord* ARecord, TcxCustomEditProperties*& AChosen) {
          if (ARecord->Index() == ARow) AChosen = AProperties;
        });
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  TcxGridDataCellViewInfo* SurnameCell(int ARow) {
    auto* viewInfo = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo());
    auto* row = static_cast<TcxGridDataRowViewInfo*>(viewInfo->RowsViewInfo()->Items(ARow));
    // Cells are numbered by visible position, so the column's VisibleIndex is the right index even
    // if hidden columns come before it.
    return row->Cells(Column(u"SURNAME")->VisibleIndex());
  }
  // Whether the surname's ink in the row ARow lies nearer the cell's right edge than its left.
  bool DrawnRight(int ARow) {
    // Compares the free space on either side of the ink. In a cell from 0 to 100, ink from 60 to
    // 97 leaves 60 on the left and 3 on the right, so it counts as right-aligned; ink from 4 to 40
    // does not.
    const RECT r = SurnameCell(ARow)->Bounds;
    const TColor background = ScreenPixel(view_->Site(), r.left + 2, r.top + 2);
    // The two start crossed over. If no pixel differs from the background they stay that way, and
    // the check after the loop reports an empty cell.
    LONG left = r.right, right = r.left;
    // Two pixels are skipped along each side, so that lines at the cell's border are not taken for
    // text.
    for (int y = r.top + 2; y < r.bottom - 2; ++y)
      for (int x = r.left + 2; x < r.right - 2; ++x)
        if (ScreenPixel(view_->Site(), x, y) != background) {
          left = std::min<LONG>(left, x);
          right = std::max<LONG>(right, x + 1);
        }
    EXPECT_LT(left, right) << "row " << ARow << " shows its surname";
    return left - r.left > r.right - right;
  }
  // Opens the surname's editor on the row ARow by Enter.
  void OpenEditorOn(int ARow) {
    // Changes the record only and relies on SURNAME being the focused item, as ShowFocused leaves
    // it. A failed assertion here returns from this helper but does not stop the calling test.
    Controller()->FocusRecord(ARow);
    Key(VK_RETURN);
    ASSERT_EQ(Editing()->EditingItem(), Column(u"SURNAME"));
  }

  // The fixture owns both sets of properties and lends them out as plain pointers. As members they
  // outlast the test's body and TearDown.
  std::unique_ptr<TcxTextEditProperties> rightAligned_ = std::make_unique<TcxTextEditProperties>(nullptr);
  std::unique_ptr<TcxCheckBoxProperties> checkBox_ = std::make_unique<TcxCheckBoxProperties>(nullptr);
};

TEST_F(CxGridRecordPropertiesTest, ARecordsCellIsDrawnAndEditedWithTheHandlersProperties) {
  ShowFocused();
  // Showing the form has already logged layout changes; they are dropped so that the check below
  // sees those of the handler alone.
  layoutChanges_.clear();
  ChooseForRow(1, rightAligned_.get());
  Pump();
  EXPECT_FALSE(layoutChanges_.empty()) << "a new handler lays the cells out anew";
  EXPECT_EQ(SurnameCell(1)->Properties(), rightAligned_.get());
  // The same object, not an equal copy: a row the handler leaves alone uses the column's
  // properties directly.
  EXPECT_EQ(SurnameCell(0)->Properties(), Column(u"SURNAME")->GetProperties());
  EXPECT_FALSE(DrawnRight(0));
  EXPECT_TRUE(DrawnRight(1));
  EXPECT_FALSE(DrawnRight(2));
  EXPECT_TRUE(KeepCheckedScreen("right-aligned"));

  OpenEditorOn(1);
  EXPECT_EQ(Editing()->EditingProperties(), rightAligned_.get());
  EXPECT_EQ(Editing()->Edit()->Properties()->HorzAlignment(), taRightJustify);
  EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), u"Belov");
  Key(VK_ESCAPE);

  // Takes the place of the handler for row 1, so from here row 2 is the only one with properties
  // of its own.
  ChooseForRow(2, checkBox_.get());
  Pump();
  EXPECT_NE(dynamic_cast<TcxCustomCheckBoxViewInfo*>(SurnameCell(2)->EditViewInfo()), nullptr);
  EXPECT_EQ(dynamic_cast<TcxCustomCheckBoxViewInfo*>(SurnameCell(1)->EditViewInfo()), nullptr);
  EXPECT_TRUE(KeepCheckedScreen("check-box"));
  OpenEditorOn(2);
  EXPECT_NE(dynamic_cast<TcxCheckBox*>(Editing()->Edit()), nullptr) << "the record's editor";
  Key(VK_ESCAPE);
  // The same column has just used a check box, so this shows that the editor's kind is chosen
  // again for each record.
  OpenEditorOn(0);
  EXPECT_NE(dynamic_cast<TcxTextEdit*>(Editing()->Edit()), nullptr) << "the column's editor";
}

// The focused column stays the same throughout and only the record changes. The editor must still
// be swapped twice: text on row 0, check box on row 1, text again on row 2.
TEST_F(CxGridRecordPropertiesTest, AnEditorShownAlwaysChangesWithTheRecordsProperties) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  ChooseForRow(1, checkBox_.get());
  ShowFocused();
  ASSERT_NE(dynamic_cast<TcxTextEdit*>(Editing()->Edit()), nullptr);
  Key(VK_DOWN);
  ASSERT_EQ(Controller()->FocusedRecordIndex(), 1);
  EXPECT_NE(dynamic_cast<TcxCheckBox*>(Editing()->Edit()), nullptr) << "row 1 edits with a check box";
  Key(VK_DOWN);
  ASSERT_NE(dynamic_cast<TcxTextEdit*>(Editing()->Edit()), nullptr);
  // The new text editor must also have loaded the value of the record it now stands on.
  EXPECT_EQ(VarToStr(Editing()->Edit()->EditValue()), u"Abramov");
}

TEST_F(CxGridRecordPropertiesTest, NewPropertiesOfTheColumnCloseTheEditorMadeForTheOldOnes) {
  ShowFocused();
  OpenEditorOn(1);
  ASSERT_NE(dynamic_cast<TcxTextEdit*>(Editing()->Edit()), nullptr);
  Column(u"SURNAME")->SetPropertiesClassName(u"TcxCheckBoxProperties");
  // Checked before any pump: the editor has to close at once, because the properties it was made
  // for do not wait for the message queue.
  EXPECT_FALSE(Editing()->IsEditing()) << "its properties are gone";
  Pump();
  OpenEditorOn(1);
  EXPECT_NE(dynamic_cast<TcxCheckBox*>(Editing()->Edit()), nullptr);
  Key(VK_ESCAPE);

  // Likewise a repository item's properties that the column stops using.
  auto* repository = new TcxEditRepository(form_);
  // The repository is owned by the form, so the test frees neither it nor the item.
  TcxEditRepositoryItem* item = repository->CreateItem(TcxEditRepositoryTextItem::StaticClass());
  Column(u"SURNAME")->SetRepositoryItem(item);
  OpenEditorOn(2);
  // The column itself is still set to a check box, so a text editor shows that the repository item
  // takes precedence.
  ASSERT_NE(dynamic_cast<TcxTextEdit*>(Editing()->Edit()), nullptr);
  Column(u"SURNAME")->SetRepositoryItem(nullptr);
  EXPECT_FALSE(Editing()->IsEditing());
}

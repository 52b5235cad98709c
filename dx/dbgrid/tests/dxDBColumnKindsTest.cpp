/*
 * Checks the typed columns of a database grid: which kind a field gets by default, what its cells
 * show, and how its in-place editor loads and saves a value. Most tests follow one path: MakeGrid
 * puts the kind under test in column 1, EditCell opens that column's editor in a row, Commit
 * saves, and FieldOf reads the record back. Rows count from 0 but FieldOf counts records from 1,
 * so an edit in row 1 is checked in record 2. A test that only opens an editor cancels the
 * dataset's edit itself.
 */
#include <algorithm>
#include <functional>
#include <vector>

#include "DbColumnKindsTestSupport.h"
#include "dx/dbgrid/dxDBColumnDefaults.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "dx/dbgrid/dxDBTL.h"
#include "dx/editors/dxEditorRoutines.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/testing/ListDataChanges.h"
#include "platform/display/testing/CheckedScreens.h"
#include "platform/gdi/Gdi.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Input.h"
#include "platform/win/Windows.h"

namespace {

// Sets two of the three check values and leaves the grayed one at its default. Text that matches
// neither Y nor N, such as "x", therefore counts as grayed and shows as an empty cell.
void CheckYesNo(TdxDBTreeListCheckColumn* Column) {
  Column->SetValueChecked(u"Y");
  Column->SetValueUnchecked(u"N");
}

TEST_F(DxDBColumnKindsTest, DefaultColumnsFollowTheFieldTypes) {
  MakeGrid<TdxDBGridColumn>(u"FLAG");
  // The grid starts with one plain column on FLAG. With default fields on, columns are made from
  // the dataset's fields, so the loop below looks them up by field name and not by position.
  grid->SetDefaultFields(true);
  struct {
    const char16_t* field;
    TClass kind;
  } const cases[] = {
      {u"ID", TdxDBGridMaskColumn::StaticClass()},     {u"FLAG", TdxDBGridColumn::StaticClass()},
      {u"BORN", TdxDBGridDateColumn::StaticClass()},   {u"QTY", TdxDBGridMaskColumn::StaticClass()},
      {u"AMOUNT", TdxDBGridMaskColumn::StaticClass()}, {u"NOTE", TdxDBGridMemoColumn::StaticClass()},
      {u"OK", TdxDBGridCheckColumn::StaticClass()},    {u"PIC", TdxDBGridBlobColumn::StaticClass()},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(StringToUtf8(c.field));
    TdxDBTreeListColumn* column = grid->FindColumnByFieldName(c.field);
    ASSERT_NE(column, nullptr);
    // Compares the exact class: a column of a class derived from the expected one would fail here.
    EXPECT_EQ(column->ClassType(), c.kind);
  }
  // The tree list's table offers the tree-list kinds.
  EXPECT_EQ(DBTreeListDefaultColumns().ClassFor(kinds->FieldByName(u"BORN")),
            TdxDBTreeListDateColumn::StaticClass());
  EXPECT_EQ(DBTreeListDefaultColumns().ClassFor(kinds->FieldByName(u"OK")),
            TdxDBTreeListCheckColumn::StaticClass());
}

TEST_F(DxDBColumnKindsTest, TheValueTypeFollowsTheBoundField) {
  MakeGrid<TdxDBGridColumn>(u"FLAG");
  const std::pair<const char16_t*, TVarType> cases[] = {
      {u"ID", varInteger}, {u"BORN", varDate},  {u"QTY", varInteger}, {u"AMOUNT", varDouble},
      {u"FLAG", varString}, {u"OK", varString}, {u"PIC", varString},
  };
  // One column is bound to each field in turn, so its value type has to come from the present
  // binding and not from the first one. Text, Boolean and BLOB fields all report varString.
  for (const auto& [name, type] : cases) {
    grid->Columns(1)->SetFieldName(name);
    EXPECT_EQ(grid->Columns(1)->GetValueVarType(), type) << StringToUtf8(name);
  }
  // Binding to a name the dataset doesn't have must not throw, and the type must not stay that of
  // the field bound before.
  grid->Columns(1)->SetFieldName(u"NO_SUCH_FIELD");
  EXPECT_EQ(grid->Columns(1)->GetValueVarType(), 13);
}

TEST(DxDBColumnDefaultsTable, AProposalReplacesAnEntryOnlyWithAHigherPriority) {
  // A local table, so the offers below leave the grid's and the tree list's own default tables
  // alone.
  TdxDefaultColumnTable table(TdxDBTreeListColumn::StaticClass());
  // The constructor's class fills the entries of known types only; ftUnknown stays without a
  // class.
  EXPECT_EQ(table.Entry(ftUnknown).Class, nullptr);
  EXPECT_EQ(table.Entry(ftBoolean).Class, TdxDBTreeListColumn::StaticClass());
  auto offer = [&](TClass Kind, int Priority) {
    // The callback is asked about a type or about the lookup entry and makes an offer by filling
    // Candidate; leaving it alone means no offer. It captures Kind and Priority by reference, so
    // it is valid only while Register runs.
    table.Register([&](TFieldType Type, bool Lookup, TdxDefaultColumnEntry& Candidate) {
      if (Type == ftBoolean || Lookup) Candidate = {Kind, Priority};
    });
  };
  offer(TdxDBTreeListCheckColumn::StaticClass(), 1);
  EXPECT_EQ(table.Entry(ftBoolean).Class, TdxDBTreeListCheckColumn::StaticClass());
  EXPECT_EQ(table.LookupEntry().Class, TdxDBTreeListCheckColumn::StaticClass());
  offer(TdxDBTreeListSpinColumn::StaticClass(), 1);  // equal priority: kept
  EXPECT_EQ(table.Entry(ftBoolean).Class, TdxDBTreeListCheckColumn::StaticClass());
  // The Boolean entry has gone from priority 0 to 1, and the second offer of 1 lost the tie. Only
  // this 2 is higher, so the spin column takes over.
  offer(TdxDBTreeListSpinColumn::StaticClass(), 2);
  EXPECT_EQ(table.Entry(ftBoolean).Class, TdxDBTreeListSpinColumn::StaticClass());
  // No offer named ftInteger, so that entry must still have the class given to the constructor.
  EXPECT_EQ(table.Entry(ftInteger).Class, TdxDBTreeListColumn::StaticClass());
  // Reset has to take back the priority along with the class; otherwise a later offer of priority
  // 1 would lose against the old 2.
  table.Reset();
  EXPECT_EQ(table.Entry(ftBoolean).Class, TdxDBTreeListColumn::StaticClass());
  EXPECT_EQ(table.Entry(ftBoolean).Priority, 0);
}

// What the cells of each kind show, in load-all and in dataset-window mode.
TEST_F(DxDBColumnKindsTest, CellsShowTheKindsTexts) {
  struct Case {
    const char* name;
    // Gets the fixture as an argument because the lambdas in the table capture nothing. The flag
    // chooses load-all or dataset-window mode.
    std::function<TdxDBTreeListColumn*(DxDBColumnKindsTest&, bool)> make;
    const char* rows;
  };
  const Case cases[] = {
      {"check Y/N: case ignored for checked, others grayed",
       [](DxDBColumnKindsTest& t, bool all) {
         // The fields hold Y, y, N and x. Each is matched to a state and shown as that state's
         // text, so "y" becomes "Y" and the unmatched "x" becomes empty.
         return t.MakeGrid<TdxDBGridCheckColumn>(u"FLAG", CheckYesNo, all);
       },
       "Y,Y,N,"},
      {"check on a Boolean field",
       [](DxDBColumnKindsTest& t, bool all) { return t.MakeGrid<TdxDBGridCheckColumn>(u"OK", {}, all); },
       "True,False,,True"},
      {"memo cut to MaxDisplayLength",
       [](DxDBColumnKindsTest& t, bool all) {
         // The first six characters of "a long remark" are "a long"; "short" has five and passes
         // uncut.
         return t.MakeGrid<TdxDBGridMemoColumn>(
             u"NOTE", [](auto* c) { c->SetMaxDisplayLength(6); }, all);
       },
       "a long,,short,"},
      {"image description, else the value itself",
       [](DxDBColumnKindsTest& t, bool all) {
         return t.MakeGrid<TdxDBGridImageColumn>(
             u"CODE",
             [](auto* c) {
               // Values and descriptions are paired by line: "a" gives Alpha and "b" gives Beta.
               // "zz" has no line of its own and is shown as it is.
               c->Values()->SetText(u"a\nb");
               c->Descriptions()->SetText(u"Alpha\nBeta");
             },
             all);
       },
       "Alpha,Beta,zz,"},
      {"blob as text",
       [](DxDBColumnKindsTest& t, bool all) {
         return t.MakeGrid<TdxDBGridBlobColumn>(
             u"NOTE",
             [](auto* c) {
               // Only the text style shows the content, here cut to three characters with the
               // space counted: "a l". The icon case below shows a marker in place of the content.
               c->SetBlobPaintStyle(bpsText);
               c->SetMaxDisplayLength(3);
             },
             all);
       },
       "a l,,sho,"},
      {"blob as icon: no text for Null",
       [](DxDBColumnKindsTest& t, bool all) { return t.MakeGrid<TdxDBGridBlobColumn>(u"PIC", {}, all); },
       ",,(BLOB),"},
  };
  // Both modes have to give the same texts, so each case has one expected string for the two runs.
  for (const bool loadAll : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (loadAll ? " (load all)" : " (dataset window)"));
      c.make(*this, loadAll);
      EXPECT_EQ(Rows(grid, 1), c.rows);
      // Clears this case's grid before the next MakeGrid. The test framework calls TearDown once
      // more when the test ends, so it has to bear being run again.
      TearDown();
    }
  }
}

// What the editor of each kind starts with and what it writes back into the record.
TEST_F(DxDBColumnKindsTest, EditorsReadAndWriteTheField) {
  struct Case {
    const char* name;
    // Returns void because the ASSERT macros inside the lambdas need that. A failed one leaves
    // only its own lambda, and the loop goes on with the next case.
    std::function<void(DxDBColumnKindsTest&)> run;
  };
  const Case cases[] = {
      {"check: 'y' loads checked, unchecking writes N",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridCheckColumn>(u"FLAG", CheckYesNo);
         auto* check = t.EditCell<TdxInplaceDBTreeListCheckEdit>(1);
         ASSERT_NE(check, nullptr);
         // The record holds a small "y", yet the editor starts checked: loading ignores case just
         // as the cell text does.
         EXPECT_EQ(check->State(), cbsChecked);
         check->SetState(cbsUnchecked);
         t.Commit();
         EXPECT_EQ(StringToUtf8(t.FieldOf(u"FLAG", 2)->AsString()), "N");
         EXPECT_EQ(Rows(t.grid, 1), "Y,N,N,");
       }},
      {"check: a grayed state writes the empty grayed value as Null",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridCheckColumn>(u"FLAG", CheckYesNo);
         auto* check = t.EditCell<TdxInplaceDBTreeListCheckEdit>(0);
         ASSERT_NE(check, nullptr);
         // The grayed value is empty text, and the field must end up Null and not hold an empty
         // string.
         check->SetState(cbsGrayed);
         t.Commit();
         EXPECT_TRUE(t.FieldOf(u"FLAG", 1)->IsNull());
       }},
      {"date: Null loads as no date; clearing writes Null",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridDateColumn>(u"BORN");
         auto* date = t.EditCell<TdxInplaceDBTreeListDateEdit>(1);
         ASSERT_NE(date, nullptr);
         // A Null field can't give a day number, so the editor holds the marker dxNullDate. The
         // same marker set by hand below is turned back into Null on saving.
         EXPECT_EQ(date->GetDate(), dxNullDate);
         t.grid->CloseEditor();
         date = t.EditCell<TdxInplaceDBTreeListDateEdit>(0);
         // The fraction is the time of day: .25 is six in the morning. The date editor keeps it
         // along with the day.
         EXPECT_DOUBLE_EQ(date->GetDate(), 45000.25);
         date->SetDate(dxNullDate);
         t.Commit();
         EXPECT_TRUE(t.FieldOf(u"BORN", 1)->IsNull());
       }},
      {"date: a chosen day is written as its day number",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridDateColumn>(u"BORN");
         // The record had no date before, so there is no old time of day to keep and the saved
         // value is the bare day number.
         t.EditCell<TdxInplaceDBTreeListDateEdit>(1)->SetDate(45100);
         t.Commit();
         EXPECT_DOUBLE_EQ(t.FieldOf(u"BORN", 2)->AsFloat(), 45100);
       }},
      {"time: loads the time of day and keeps the date part when saving",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridTimeColumn>(u"BORN");
         auto* time = t.EditCell<TdxInplaceDBTreeListTimeEdit>(2);
         ASSERT_NE(time, nullptr);
         // The field holds day 45001 at .75, and the time editor takes only the fraction. Saving
         // 0.5 puts it back on the same day as 45001.5. The tolerance is there because splitting
         // and joining doubles can cost the last digits.
         EXPECT_NEAR(time->GetTime(), 0.75, 1e-9);
         time->SetTime(0.5);
         t.Commit();
         EXPECT_NEAR(t.FieldOf(u"BORN", 3)->AsFloat(), 45001.5, 1e-9);
       }},
      {"spin: the editor's number goes into the integer field",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridSpinColumn>(u"QTY");
         auto* spin = t.EditCell<TdxInplaceDBTreeListSpinEdit>(0);
         ASSERT_NE(spin, nullptr);
         EXPECT_EQ(spin->GetValue(), 3);
         // The editor's number type follows the bound field: integer for QTY here, floating-point
         // for AMOUNT in the next case, with no setting made on either column.
         EXPECT_EQ(spin->ValueType(), vtInt);
         spin->SetValue(7);
         t.Commit();
         EXPECT_EQ(t.FieldOf(u"QTY", 1)->AsInteger(), 7);
       }},
      {"spin on a float field edits floating-point values",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridSpinColumn>(u"AMOUNT");
         auto* spin = t.EditCell<TdxInplaceDBTreeListSpinEdit>(0);
         ASSERT_NE(spin, nullptr);
         EXPECT_EQ(spin->ValueType(), vtFloat);
         EXPECT_DOUBLE_EQ(spin->GetValue(), 12.5);
       }},
      {"currency: a nullable empty text writes Null, a number its value",
       [](DxDBColumnKindsTest& t) {
         // The case depends on Nullable, which is switched on so that an emptied editor can stand
         // for Null.
         t.MakeGrid<TdxDBGridCurrencyColumn>(u"AMOUNT", [](auto* c) { c->SetNullable(true); });
         auto* currency = t.EditCell<TdxInplaceDBTreeListCurrencyEdit>(0);
         ASSERT_NE(currency, nullptr);
         EXPECT_DOUBLE_EQ(currency->GetValue(), 12.5);
         currency->SetEditingText(u"");
         t.Commit();
         EXPECT_TRUE(t.FieldOf(u"AMOUNT", 1)->IsNull());
         t.EditCell<TdxInplaceDBTreeListCurrencyEdit>(2)->SetValue(4.75);
         t.Commit();
         EXPECT_DOUBLE_EQ(t.FieldOf(u"AMOUNT", 3)->AsFloat(), 4.75);
       }},
      {"memo: the whole text in and out, not the cut one",
       [](DxDBColumnKindsTest& t) {
         // The limit of three is for display only. If the editor were loaded with the cut text,
         // saving would destroy the rest of the remark.
         t.MakeGrid<TdxDBGridMemoColumn>(u"NOTE", [](auto* c) { c->SetMaxDisplayLength(3); });
         auto* memo = t.EditCell<TdxInplaceDBTreeListMemoEdit>(0);
         ASSERT_NE(memo, nullptr);
         String text;
         memo->GetEditingText(text);
         EXPECT_EQ(StringToUtf8(text), "a long remark");
         memo->SetEditingText(u"line one\r\nline two");
         t.Commit();
         EXPECT_EQ(StringToUtf8(t.FieldOf(u"NOTE", 1)->AsString()), "line one\r\nline two");
         // After saving, the cell is cut from the new text: "line one" shows as "lin".
         EXPECT_EQ(Rows(t.grid, 1), "lin,,sho,");
       }},
      {"pick: the chosen text is the field's text",
       [](DxDBColumnKindsTest& t) {
         t.MakeGrid<TdxDBGridPickColumn>(u"CODE", [](auto* c) { c->Items()->SetText(u"a\nb\nc"); });
         auto* pick = t.EditCell<TdxInplaceDBTreeListPickEdit>(2);
         ASSERT_NE(pick, nullptr);
         EXPECT_EQ(pick->Items()->Count(), 3);
         pick->SetEditingText(u"c");
         t.Commit();
         EXPECT_EQ(StringToUtf8(t.FieldOf(u"CODE", 3)->AsString()), "c");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.run(*this);
    // A case may stop at a failed ASSERT, or open an editor without saving as the float spin case
    // does. The pending edit is dropped before the grid is torn down.
    if (kinds->State() != dsBrowse) kinds->Cancel();
    TearDown();
  }
}

TEST_F(DxDBColumnKindsTest, SpinLimitsComeFromTheFieldAndAreStoredOnlyWhenTheyDiffer) {
  auto* spin = MakeGrid<TdxDBGridSpinColumn>(u"QTY");
  // The limits belong to the integer field class, hence the cast from the general field type.
  auto* qty = dynamic_cast<TIntegerField*>(kinds->FieldByName(u"QTY"));
  ASSERT_NE(qty, nullptr);
  // Set after the column was made: the column must ask the field when it is read and not keep
  // limits taken at binding.
  qty->SetMinValue(1);
  qty->SetMaxValue(10);
  EXPECT_EQ(spin->MinValue(), 1);
  EXPECT_EQ(spin->MaxValue(), 10);
  EXPECT_FALSE(spin->IsMinValueStored());
  EXPECT_FALSE(spin->IsMaxValueStored());
  auto* editor = EditCell<TdxInplaceDBTreeListSpinEdit>(0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->MinValue(), 1);
  EXPECT_EQ(editor->MaxValue(), 10);
  grid->CloseEditor();
  kinds->Cancel();
  spin->SetMaxValue(10);  // set, but the field's own: still not stored
  EXPECT_FALSE(spin->IsMaxValueStored());
  // 20 differs from the field's 10, so it has to be stored, or it would be lost when the form is
  // loaded again.
  spin->SetMaxValue(20);
  EXPECT_TRUE(spin->IsMaxValueStored());
  EXPECT_EQ(spin->MaxValue(), 20);
  // Drops the column's own limit, so the field's 10 shows through again.
  spin->RestoreDefaults();
  EXPECT_EQ(spin->MaxValue(), 10);
}

// The calculator's key style is a published enumeration: written by name when not the default,
// read back by name and handed to the calculator editor.
TEST_F(DxDBColumnKindsTest, TheCalculatorsButtonStyleIsStreamedByName) {
  auto* calc = MakeGrid<TdxDBGridCalcColumn>(u"AMOUNT");
  calc->SetName(u"AmountColumn");
  // Streams the column to binary and turns that into form text to search in. The stream has to be
  // rewound first, since writing leaves the position at the end.
  auto written = [&] {
    TMemoryStream binary;
    WriteComponent(&binary, calc);
    binary.SetPosition(0);
    return StringToUtf8(ObjectBinaryToText(&binary));
  };
  EXPECT_EQ(StringToUtf8(GetEnumProp(calc, u"ButtonStyle")), "bsStandard");
  EXPECT_EQ(written().find("ButtonStyle"), std::string::npos) << "the default is not written";
  SetEnumProp(calc, u"ButtonStyle", u"bsExtraFlat");
  EXPECT_EQ(calc->ButtonStyle(), bsExtraFlat);
  EXPECT_NE(written().find("ButtonStyle = bsExtraFlat"), std::string::npos);
  // The editor is opened after the style was changed, as it gets the column's style when it is
  // opened.
  auto* editor = EditCell<TdxInplaceCalcEdit>(0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->ButtonStyle, bsExtraFlat);
  grid->CloseEditor();
  kinds->Cancel();
}

// A hyperlink column's cells are painted in its link font: the column's font underlined, in the
// EditFontColor with SingleClick, else in the column's own colour.
TEST_F(DxDBColumnKindsTest, AHyperLinkCellIsPaintedInTheLinkFont) {
  struct {
    const char* name;
    bool singleClick;
    TColor text;
  } const cases[] = {
      {"single click", true, clBlue},
      {"without single click", false, clWindowText},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MakeGrid<TdxDBGridHyperLinkColumn>(u"CODE", [&](TdxDBGridHyperLinkColumn* link) {
      link->SetSingleClick(c.singleClick);
    });
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(2), 1, r);
    // Has to equal the row width CellPixels uses; with another width the index below would mix
    // pixels of neighbouring rows.
    const int width = r.right - r.left - 2;
    const std::vector<COLORREF> pixels = CellPixels(2);  // "zz", in a row that is not selected
    // A system colour such as clWindowText is only an index, so it is resolved to the real colour
    // before it is compared with pixels.
    const COLORREF text = ColorToRGB(c.text);
    int longestRun = 0;
    for (size_t row = 0; row * width < pixels.size(); ++row) {
      // The count starts afresh in each pixel row, so a run can't go on from the end of one row
      // into the next. Three matching pixels, a gap and one more count 1, 2, 3, 0, 1 and leave the
      // longest run at 3.
      int run = 0;
      for (int x = 0; x < width; ++x) {
        run = pixels[row * width + x] == text ? run + 1 : 0;
        longestRun = std::max(longestRun, run);
      }
    }
    // A letter alone is at most 7 pixels across: a longer run is the underline below both.
    EXPECT_GT(longestRun, 8) << "the two letters underlined in the link colour";
  }
}

// An HTML export writes a hyperlink cell as a link to its own text; other exports keep the text.
TEST_F(DxDBColumnKindsTest, AHyperLinkExportedAsHtmlIsALinkToItsText) {
  auto* link = MakeGrid<TdxDBGridHyperLinkColumn>(u"CODE");
  Variant html = u"mail.example/a b";
  // The value is converted in place, and the flag says whether the export is HTML.
  EXPECT_TRUE(link->ConvertExportValue(html, true));
  EXPECT_EQ(StringToUtf8(VarToStr(html)), "<a href=\"mail.example/a b\">mail.example/a b</a>");
  Variant plain = u"mail.example";
  link->ConvertExportValue(plain, false);
  EXPECT_EQ(StringToUtf8(VarToStr(plain)), "mail.example");
}

// With hot tracking, a hyperlink column that starts its link on a single click shows the hand over
// a cell with a link, and the control's own cursor over an empty cell or without SingleClick.
TEST_F(DxDBColumnKindsTest, AHyperLinkCellShowsTheHandWhileHotTracked) {
  auto* link = MakeGrid<TdxDBGridHyperLinkColumn>(u"CODE");
  // Adds hot tracking to the options already set; assigning the set alone would switch the others
  // off.
  grid->SetOptionsView(grid->OptionsView() + TdxDBGridOptionsView{edgoHotTrack});
  Pump();
  // Moves the mouse to a point just inside the left edge of the cell in column 1 and gives back
  // the cursor the grid then has. Messages must be pumped before the cursor is read, or the move
  // would not have been handled yet.
  auto cursorOver = [&](int Row) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, r);
    POINT p{r.left + 5, (r.top + r.bottom) / 2};
    ClientToScreen(grid->Handle(), &p);
    SimulateMouseMove(p);
    Pump();
    return grid->Cursor();
  };
  struct {
    const char* name;
    bool singleClick;
    int from, row;
    TCursor expected;
  } const cases[] = {
      {"a link, single click", true, 3, 0, crdxHandPoint},
      {"from a link to a cell without one", true, 0, 3, crDefault},
      {"back on a link", true, 3, 2, crdxHandPoint},
      {"a link without single click", false, 3, 1, crDefault},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    link->SetSingleClick(c.singleClick);
    // Parks the mouse on another row first, so that the checked move really enters a new cell. In
    // the second case it goes from row 0, where the hand shows, to the empty row 3, where the hand
    // must go away again.
    cursorOver(c.from);
    EXPECT_EQ(cursorOver(c.row), c.expected);
  }
}

TEST_F(DxDBColumnKindsTest, ButtonStylesAddAndRemoveTheButton) {
  auto* button = MakeGrid<TdxDBGridButtonColumn>(u"CODE");
  ASSERT_EQ(button->Buttons()->Count(), 1);
  EXPECT_EQ(button->Buttons()->GetItem(0)->Kind(), bkEllipsis);
  button->SetEditButtonStyle(ebsSimple);
  EXPECT_EQ(button->Buttons()->Count(), 0);
  // The button was removed by the simple style, so it has to be created anew here, with the glyph
  // kind and not the old ellipsis.
  button->SetEditButtonStyle(ebsGlyph);
  ASSERT_EQ(button->Buttons()->Count(), 1);
  EXPECT_EQ(button->Buttons()->GetItem(0)->Kind(), bkGlyph);
  button->SetButtonOnly(true);
  EXPECT_EQ(button->ViewStyle(), 2);
  // No button has index -1, so the value shows later whether the handler ran at all.
  int clicked = -1;
  button->OnButtonClick = [&](TObject* Sender, int Index) {
    EXPECT_EQ(Sender, button);
    clicked = Index;
  };
  auto* editor = EditCell<TdxInplaceDBTreeListButtonEdit>(0);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Buttons()->Count(), 1);
  EXPECT_EQ(editor->TextMode(), 2);
  // Raises the editor's event by hand, as a click on its first button would. The column has to
  // pass it on with itself as Sender, not the editor.
  editor->OnButtonClick(editor, 0);
  EXPECT_EQ(clicked, 0);
  grid->CloseEditor();
  kinds->Cancel();
}

TEST_F(DxDBColumnKindsTest, AssignCopiesTheKindsSettingsOnlyFromTheSameKind) {
  auto* date = MakeGrid<TdxDBGridDateColumn>(u"BORN");
  // All three settings are moved off their defaults; otherwise a copy that took nothing over would
  // look the same.
  date->SetSaveTime(false);
  date->SetDateOnError(deNull);
  date->SetDropDownRows(12);
  auto* copy =
      static_cast<TdxDBGridDateColumn*>(grid->CreateColumnEx(TdxDBGridDateColumn::StaticClass(), grid));
  copy->Assign(date);
  EXPECT_FALSE(copy->SaveTime());
  EXPECT_EQ(copy->DateOnError(), deNull);
  EXPECT_EQ(copy->DropDownRows(), 12);
  copy->RestoreDefaults();
  EXPECT_TRUE(copy->SaveTime());
  EXPECT_EQ(copy->DateOnError(), deToday);
  EXPECT_EQ(copy->DropDownRows(), 7);
  // From another kind only the common column settings come over.
  auto* check =
      static_cast<TdxDBGridCheckColumn*>(grid->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), grid));
  check->SetVisible(false);
  // Put off its default again so that the next Assign has something to reset.
  copy->SetSaveTime(false);
  copy->Assign(check);
  EXPECT_FALSE(copy->Visible());
  EXPECT_TRUE(copy->SaveTime());  // restored to the default, not copied from anywhere
}

TEST_F(DxDBColumnKindsTest, AWrapperLetsAnotherColumnWorkInItsCells) {
  // Declared out here because the setup callback creates the column while the wrapper's handler,
  // which runs later, reads it by reference.
  TdxDBGridCheckColumn* check = nullptr;
  auto* wrapper = MakeGrid<TdxDBGridWrapperColumn>(u"FLAG", [&](TdxDBGridWrapperColumn* w) {
    check =
        static_cast<TdxDBGridCheckColumn*>(grid->CreateColumnEx(TdxDBGridCheckColumn::StaticClass(), grid));
    check->SetFieldName(u"FLAG");
    CheckYesNo(check);
    // Hidden, yet it keeps its place as column 2 and its own cell texts.
    check->SetVisible(false);
    // Rows with an odd key show check boxes, the others plain text.
    w->OnGetReferenceColumn = [&check](TObject*, TdxTreeListNode* Node, TdxDBTreeListColumn*& Column) {
      // Node may be null, so it is tested before its key is read. For even keys Column is left as
      // it came, which means the wrapper draws and edits the cell itself.
      if (Node && static_cast<TdxDBGridNode*>(Node)->KeyValue.AsInteger() % 2 == 1) Column = check;
    };
  });
  // Keys 1 and 3 go through the check column, keys 2 and 4 show the raw field. So "y" stays small
  // in row 1 and "x" is visible in row 3, unlike in the check column below.
  EXPECT_EQ(Rows(grid, 1), "Y,y,N,x");
  EXPECT_EQ(Rows(grid, 2), "Y,Y,N,");  // the check column's own cells
  // The cell lies in the wrapper's column, but row 2 has key 3, so the editor must be the check
  // column's.
  auto* editor = EditCell<TdxInplaceDBTreeListCheckEdit>(2);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->State(), cbsUnchecked);
  editor->SetState(cbsChecked);
  Commit();
  EXPECT_EQ(StringToUtf8(FieldOf(u"FLAG", 3)->AsString()), "Y");
  // The wrapper's own slot took the new text; the check column's slot is its own.
  String text;
  grid->GetNodeString(grid->GetAbsoluteNode(2), wrapper->Index(), text);
  EXPECT_EQ(StringToUtf8(text), "Y");
  // A row without a reference column edits as a plain text cell.
  EXPECT_EQ(dynamic_cast<TdxInplaceDBTreeListCheckEdit*>(EditCell<TdxInplaceEdit>(1)), nullptr);
  grid->CloseEditor();
  kinds->Cancel();
}

// Check cells are painted as boxes in the state of their text, not as the text.
TEST_F(DxDBColumnKindsTest, CheckCellsArePaintedInTheStateOfTheirText) {
  MakeGrid<TdxDBGridCheckColumn>(u"FLAG", CheckYesNo);
  // Moves the focus to row 3 so that its highlight doesn't colour the rows compared below.
  grid->SetFocusedNode(grid->GetAbsoluteNode(3), 0, true);
  grid->Repaint();
  Pump();
  KeepCheckedWindow(grid->Handle());
  // Serves as the pattern for a checked box. If the text were painted, "Y" and "y" would differ in
  // pixels.
  const auto yes = CellPixels(0);
  EXPECT_EQ(CellPixels(1), yes) << "'y' is checked as 'Y' is";
  EXPECT_NE(CellPixels(2), yes) << "'N' is unchecked";
  // Guards the comparison above: two blank cells would be equal as well, so the checked one must
  // contain ink.
  const COLORREF ink = ColorToColorRef(clWindowText);
  EXPECT_GT(std::count(yes.begin(), yes.end(), ink), 0) << "the check mark";
}

// A grid over staff whose category is a lookup field into KAT, edited in a lookup column.
class DxDBLookupColumnTest : public DxDBLookupGridTest {
 protected:
  // Hides the base method of the same name, hence the qualified call at the end. The tables have
  // to exist before that call, as its query reads KAT. One staff row has a category and the other
  // has Null, so both cases can be tested.
  TdxDBGridLookupColumn* MakeLookupGrid() {
    Execute(
        "CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
        "INSERT INTO KAT VALUES (1, 'Руководители'), (2, 'Специалисты');"
        "CREATE TABLE STAFF (ID INTEGER NOT NULL UNIQUE, M_KATID INTEGER);"
        "INSERT INTO STAFF VALUES (1, 1), (2, NULL);");
    return DxDBLookupGridTest::MakeLookupGrid("SELECT M_KATID, NAME FROM KAT ORDER BY NAME");
  }
};

// A lookup column shows the looked-up text, keeps the key in the node and writes a chosen key.
TEST_F(DxDBLookupColumnTest, ALookupColumnEditsTheKeyBehindTheShownText) {
  TdxDBGridLookupColumn* column = MakeLookupGrid();
  EXPECT_EQ(DBGridDefaultColumns().ClassFor(kat), TdxDBGridLookupColumn::StaticClass());
  EXPECT_EQ(Rows(grid, 1), "Руководители,");
  // The node keeps the key 1 beside the shown name, and a Null category gives a Null key, not 0.
  EXPECT_EQ(column->GetNodeKeyValue(grid->GetItem(0)).AsInteger(), 1);
  EXPECT_TRUE(VarIsNull(column->GetNodeKeyValue(grid->GetItem(1))));
  auto* lookup = EditCell<TdxInplaceDBTreeListLookupEdit>(1);
  ASSERT_NE(lookup, nullptr);
  EXPECT_EQ(lookup->Field(), kat);
  // Only the key is set. The name in the last check is found through the lookup once the record is
  // saved.
  lookup->SetKeyValue(2);
  Commit();
  EXPECT_EQ(FieldOf(u"M_KATID", 2)->AsInteger(), 2);
  EXPECT_EQ(Rows(grid, 1), "Руководители,Специалисты");
}

// A cell's lookup editor goes on with the search the user began however the lookup rows change.
TEST_F(DxDBLookupColumnTest, ListChangesKeepTheSearchTypedInTheCell) {
  MakeLookupGrid();
  // Each change runs against a newly opened editor in row 0, with the search typed again from the
  // start.
  for (const TListDataChange& c : ListDataChanges(kats, u"M_KATID", u"NAME", 9, u"M_KATID < 3")) {
    SCOPED_TRACE(c.Name);
    auto* lookup = EditCell<TdxInplaceDBTreeListLookupEdit>(0);
    ASSERT_NE(lookup, nullptr);
    // One letter is enough, as just one of the two categories begins with it. The editor fills in
    // the rest of the name, and the part filled in is selected.
    SimulateText(u"с");
    Pump();
    ASSERT_EQ(StringToUtf8(lookup->Text()), "Специалисты");
    c.Change();
    Pump();
    ASSERT_EQ(grid->InplaceEditor(), lookup) << "the editor stays open";
    EXPECT_EQ(StringToUtf8(lookup->Text()), "Специалисты");
    int start = 0, end = 0;
    lookup->GetSelectionRange(start, end);
    EXPECT_EQ(start, 1) << "the part not typed stays selected";
    // If the change had ended the search, this letter would begin a new one and the search text
    // would be "п" alone.
    SimulateText(u"п");
    Pump();
    EXPECT_EQ(StringToUtf8(lookup->SearchText()), "сп") << "the next letter goes on with the search";
    EXPECT_EQ(kinds->FieldByName(u"M_KATID")->AsInteger(), 2) << "the edited record has the found key";
    grid->HideEditor();
    // Drops the unsaved key 2, so the record is back at key 1 when the next change is tried.
    kinds->Cancel();
    Pump();
  }
}

TEST_F(DxDBColumnKindsTest, ToggleClicksComeFromTheUserNotFromLoadingTheEditor) {
  std::vector<std::string> clicks;
  MakeGrid<TdxDBGridCheckColumn>(u"FLAG", [&](TdxDBGridCheckColumn* c) {
    CheckYesNo(c);
    // The handler notes the text of the new state with a sign, "-" for unchecked and "+" for the
    // other states. It writes to the local vector, so it may run only while this test does.
    c->OnToggleClick = [&clicks, c](TObject* Sender, const String& Text, TdxCheckBoxState State) {
      EXPECT_EQ(Sender, c);
      clicks.push_back(StringToUtf8(Text) + (State == cbsUnchecked ? "-" : "+"));
    };
  });
  auto* check = EditCell<TdxInplaceDBTreeListCheckEdit>(0);
  ASSERT_NE(check, nullptr);
  // Loading "Y" has already set the editor to checked, and that must not count as a click.
  EXPECT_TRUE(clicks.empty());
  // Goes from checked to unchecked, so exactly one entry is noted: the text N and the sign "-".
  check->ToggleState();
  EXPECT_EQ(clicks, (std::vector<std::string>{"N-"}));
  grid->CloseEditor();
  kinds->Cancel();
}

}  // namespace

// Test support of the column kinds: a database table of one record per kind of value and a grid
// over it with one column of the kind under test, whose cells the tests edit.
#pragma once

#include <functional>
#include <vector>

#include "DbGridTestSupport.h"
#include "dx/dbgrid/dxDBGrid.h"
#include "dx/dbgrid/dxDBGridColumnKinds.h"
#include "platform/data/Field.h"
#include "platform/data/FieldTypes.h"
#include "platform/gdi/Draw.h"
#include "platform/win/Input.h"
#include "platform/win/Paint.h"

// FLAG holds Y/N codes, BORN date-times (day 45000 is 2023-03-15), TEXT columns are memos.
inline const char* const kKinds = R"(
CREATE TABLE KINDS (ID INTEGER PRIMARY KEY, FLAG NVARCHAR(1), BORN DATETIME, QTY INTEGER, AMOUNT REAL,
  NOTE TEXT, OK BIT, CODE NVARCHAR(2), PIC BLOB);
INSERT INTO KINDS VALUES
  (1, 'Y', '2023-03-15 06:00:00', 3, 12.5, 'a long remark', 1, 'a', NULL),
  (2, 'y', NULL, NULL, NULL, NULL, 0, 'b', NULL),
  (3, 'N', '2023-03-16 18:00:00', 9, 0.25, 'short', NULL, 'zz', X'0102'),
  (4, 'x', NULL, 1, NULL, '', 1, NULL, NULL);
)";

class DxDBColumnKindsTest : public DbGridTest {
 public:
  void SetUp() override { OpenDatabase(kKinds); }

  // A grid over KINDS with an ID column and one column of class Kind bound to FieldName, set up by
  // Setup before the data arrives. LoadAll picks load-all mode, else the dataset-window mode.
  template <class Kind>
  Kind* MakeGrid(const char16_t* FieldName, const std::function<void(Kind*)>& Setup = {},
                 bool LoadAll = true) {
    kinds = Query("SELECT * FROM KINDS ORDER BY ID");
    kinds->Open();
    grid = new TdxDBGrid(NewShownForm());
    grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
    grid->SetBounds(0, 0, 400, 300);
    if (LoadAll) grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"ID");
    auto* column = static_cast<Kind*>(grid->CreateColumnEx(Kind::StaticClass(), grid));
    column->SetFieldName(FieldName);
    if (Setup) Setup(column);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(SourceOf(kinds));
    Pump();
    return column;
  }

  // Opens the editor on the column-1 cell of row Row; the dataset is in edit state afterwards.
  template <class Editor>
  Editor* EditCell(int Row) {
    grid->SetFocusedNode(grid->GetAbsoluteNode(Row), 1, true);
    grid->SetFocusedColumn(1);
    grid->SetFocus();
    grid->ShowEditor();
    auto* editor = dynamic_cast<Editor*>(grid->InplaceEditor());
    EXPECT_NE(editor, nullptr);
    EXPECT_TRUE(grid->CanEditModify());
    return editor;
  }

  // Writes the open editor into the record and posts it.
  void Commit() {
    grid->InplaceEditor()->SetModified(true);
    grid->CloseEditor();
    kinds->Post();
    Pump();
  }

  // The pixels inside the borders of the column-1 cell of row Row, as the screen shows them.
  std::vector<COLORREF> CellPixels(int Row) {
    RECT r;
    grid->GetCellRect(grid->GetAbsoluteNode(Row), 1, r);
    HDC dc = GetDC(grid->Handle());
    std::vector<COLORREF> pixels;
    for (int y = r.top + 1; y < r.bottom - 1; ++y)
      for (int x = r.left + 1; x < r.right - 1; ++x) pixels.push_back(GetPixel(dc, x, y));
    ReleaseDC(grid->Handle(), dc);
    return pixels;
  }

  TField* FieldOf(const char16_t* Name, int Id) {
    kinds->Locate(u"ID", Id, {});
    return kinds->FieldByName(Name);
  }

  TADOQuery* kinds = nullptr;
  TdxDBGrid* grid = nullptr;
};

// The same grid driven by keys through the screen's input: no key is left held for the next test.
class DxDBColumnKindsKeysTest : public DxDBColumnKindsTest {
 public:
  void TearDown() override {
    ResetInputState();
    DxDBColumnKindsTest::TearDown();
  }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
};

// A grid over STAFF whose category KATNAME is a lookup field into KAT (by M_KATID), shown in a
// lookup column after an ID column, driven by keys. The test makes both tables first.
class DxDBLookupGridTest : public DxDBColumnKindsKeysTest {
 protected:
  // KatSql selects M_KATID and NAME from KAT in the order the lookup rows are to have.
  TdxDBGridLookupColumn* MakeLookupGrid(const char* KatSql) {
    kats = Query(KatSql);
    kats->Open();
    kinds = Query("SELECT * FROM STAFF ORDER BY ID");
    kinds->FieldDefs()->Update();
    for (const char16_t* n : {u"ID", u"M_KATID"}) kinds->FieldDefs()->Find(n)->CreateField(&owner_, kinds);
    kat = AddLookupField(u"KATNAME", u"M_KATID", kats, u"M_KATID");
    return MakeGridWithLookupColumn(u"KATNAME");
  }

  // A lookup field Name of kinds (closed) showing the NAME of the LookupDataSet record whose
  // LookupKey holds the value of KeyField.
  TWideStringField* AddLookupField(const char16_t* Name, const char16_t* KeyField, TDataSet* LookupDataSet,
                                   const char16_t* LookupKey) {
    auto* field = new TWideStringField(&owner_);
    field->SetFieldName(Name);
    field->SetFieldKind(fkLookup);
    field->SetSize(50);
    field->SetKeyFields(KeyField);
    field->SetLookupDataSet(LookupDataSet);
    field->SetLookupKeyFields(LookupKey);
    field->SetLookupResultField(u"NAME");
    field->SetDataSet(kinds);
    return field;
  }

  // Opens kinds and shows it in a grid of all records keyed by ID: an ID column, then a lookup
  // column of the field Name.
  TdxDBGridLookupColumn* MakeGridWithLookupColumn(const char16_t* Name) {
    kinds->Open();
    grid = new TdxDBGrid(NewShownForm());
    grid->SetParent(static_cast<TWinControl*>(grid->Owner()));
    grid->SetBounds(0, 0, 400, 300);
    grid->SetOptionsDB(grid->OptionsDB() + TdxDBGridOptionsDB{edgoLoadAllRecords});
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"ID");
    auto* column =
        static_cast<TdxDBGridLookupColumn*>(grid->CreateColumnEx(TdxDBGridLookupColumn::StaticClass(), grid));
    column->SetFieldName(Name);
    grid->SetKeyField(u"ID");
    grid->SetDataSource(SourceOf(kinds));
    Pump();
    return column;
  }

  TADOQuery* kats = nullptr;
  TWideStringField* kat = nullptr;
};

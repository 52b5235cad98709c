/*
 * Drives the rows bound to data fields over a small person table and its lookup table: which row
 * class a field type gets, what a row displays, and what its editor writes back. The fixture opens
 * the data and keeps its query and data source at hand. An editing test makes a form with an
 * inspector, places rows by field name, shows the form and only then opens an editor, which it
 * works through simulated keys. Enter writes into the field without posting, so results can be
 * read from the field while the record is still being edited.
 */
#include <gtest/gtest.h>

#include <memory>

#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/dxDBInspRwBlob.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "dx/inspector/tests/PersonCardData.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"
#include "platform/data/testing/ListDataChanges.h"
#include "platform/forms/Clipboard.h"
#include "platform/forms/Graphic.h"

namespace {

// Person 1 starts with key 1, no salary and no photo. The currency test needs the NULL amount, and
// the lookup tests need a key other than the 2 they choose. CODE gives the lookup table a second
// text column that can be listed instead of NAME.
const char16_t* const kKindsSchema =
    u"CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50), CODE NVARCHAR(10));"
    u"INSERT INTO KAT VALUES (1, 'Руководители', 'Р'), (2, 'Специалисты', 'С'), (3, 'Обеспечивающие', 'О');"
    u"CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(50), M_KATID INTEGER, SALARY MONEY,"
    u"  PHOTO BLOB, SEX NVARCHAR(1));"
    u"INSERT INTO PEOPLE VALUES (1, 'Иванов', 1, NULL, NULL, 'М');";

// The card of a person as the program shows it: placed rows over persistent fields and a lookup field.
class DBKindsTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    data = std::make_unique<TPersonCardData>(folder, kKindsSchema);
    people = data->People;
    source = data->Source;
  }
  // The form is returned unshown so that rows can be placed first. Default fields go off before
  // the data source is attached: rows that follow the fields would otherwise appear, and AddRow()
  // is refused while they do.
  TdxDBInspector* MakeInspector() {
    form_ = NewForm<TForm>(nullptr);
    form_->SetBounds(100, 100, 420, 320);
    form_->Font()->SetName(kFixedTestFontName);
    form_->Font()->SetHeight(-16);
    auto* insp = new TdxDBInspector(form_);
    insp->SetBorderStyle(bsNone);
    insp->SetParent(form_);
    insp->SetBounds(10, 10, 360, 240);
    insp->SetDividerPos(120);
    insp->SetDefaultFields(false);
    insp->SetDataSource(source);
    return insp;
  }
  // The cast relies on AddRow() making an object of exactly the class it is handed. The row is
  // bound by the field's name, so the same helper serves data fields and lookup fields.
  template <class TRow>
  TRow* Place(TdxDBInspector* insp, const char16_t* FieldName) {
    auto* row = static_cast<TRow*>(insp->AddRow(TRow::StaticClass()));
    row->SetFieldName(FieldName);
    return row;
  }
  // Focuses the row's node first, because ShowEditor() opens the editor of the focused row. The
  // result belongs to the inspector and may be null, so callers check it before use.
  TdxInplaceEdit* Edit(TdxDBInspector* insp, TdxInspectorRow* row) {
    row->Node()->SetFocused(true);
    insp->ShowEditor();
    Pump();
    return insp->InplaceEditor();
  }
  void Show() {
    form_->Show();
    Pump();
  }
  std::string Field(const char16_t* name) { return StringToUtf8(people->FieldByName(name)->AsString()); }

  // Members are destroyed in reverse order, so the data goes before the folder that holds its
  // database.
  TTempFolder folder;
  std::unique_ptr<TPersonCardData> data;
  TADOQuery* people = nullptr;
  TDataSource* source = nullptr;
};

TEST_F(DBKindsTest, FieldTypesAndLookupFieldsGetTheirRowKinds) {
  // Hides the fixture's member of the same name; the lookup check at the end still uses the
  // fixture's query through people.
  TMemoryDataSet data(nullptr);
  struct Case {
    TFieldType type;
    TClass rowClass;
  };
  // The order matters: case i is compared with field i of the dataset. The two string types
  // differ: ftString gets the mask row, ftWideString the plain one.
  const Case cases[] = {
      {ftString, TdxInspectorDBMaskRow::StaticClass()},
      {ftInteger, TdxInspectorDBMaskRow::StaticClass()},
      {ftBoolean, TdxInspectorDBCheckRow::StaticClass()},
      {ftCurrency, TdxInspectorDBCurrencyRow::StaticClass()},
      {ftBCD, TdxInspectorDBCurrencyRow::StaticClass()},
      {ftDate, TdxInspectorDBDateRow::StaticClass()},
      {ftTime, TdxInspectorDBTimeRow::StaticClass()},
      {ftMemo, TdxInspectorDBMemoRow::StaticClass()},
      {ftGraphic, TdxInspectorDBGraphicRow::StaticClass()},
      {ftBlob, TdxInspectorBlobRow::StaticClass()},
      {ftFmtMemo, TdxInspectorBlobRow::StaticClass()},
      {ftWideString, TdxInspectorDBRow::StaticClass()},
  };
  int n = 0;
  // Names the fields F0, F1 and so on, and leaves n at the number of cases. Only the BCD field is
  // given a size, 4.
  for (const Case& c : cases) data.AddFieldDef(u"F" + IntToStr(n++), c.type, c.type == ftBCD ? 4 : 0);
  data.Open();
  for (int i = 0; i < n; ++i)
    EXPECT_EQ(GetRowClassForField(data.Fields()->Fields(i)), cases[i].rowClass) << i;
  EXPECT_EQ(GetRowClassForField(people->FieldByName(u"KATNAME")), TdxInspectorLookupRow::StaticClass());
}

// The row is bound to the lookup field KATNAME, but the choice lands in the key field M_KATID.
// Typing "сп" finds "Специалисты" whatever the letter case, and Enter changes the key from 1 to 2;
// the displayed text follows the new key at once, before any post.
TEST_F(DBKindsTest, ALookupRowShowsTheLookedUpTextAndWritesTheChosenKey) {
  TdxDBInspector* insp = MakeInspector();
  auto* kat = Place<TdxInspectorLookupRow>(insp, u"KATNAME");
  Show();
  EXPECT_EQ(StringToUtf8(kat->GetDisplayText()), "Руководители");
  auto* editor = dynamic_cast<TdxInplaceLookupEdit*>(Edit(insp, kat));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(editor->Field(), people->FieldByName(u"KATNAME"));
  EXPECT_EQ(StringToUtf8(editor->Text()), "Руководители");
  SimulateText(u"сп");  // an incremental search of the lookup rows
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(Field(u"M_KATID"), "2");
  EXPECT_EQ(people->State(), dsEdit);  // written, not posted
  EXPECT_EQ(StringToUtf8(kat->GetDisplayText()), "Специалисты");
}

// The row's editor goes on with the search the user began however the lookup rows change meanwhile.
TEST_F(DBKindsTest, ALookupRowsSearchSurvivesChangesOfTheLookupRows) {
  TdxDBInspector* insp = MakeInspector();
  auto* kat = Place<TdxInspectorLookupRow>(insp, u"KATNAME");
  kat->SetImmediateDropDown(false);
  Show();
  // The condition M_KATID < 3 holds for keys 1 and 2, so it does not shut out the row the search
  // finds, which has key 2.
  for (const TListDataChange& c : ListDataChanges(data->Kats, u"M_KATID", u"NAME", 9, u"M_KATID < 3")) {
    SCOPED_TRACE(c.Name);
    auto* editor = dynamic_cast<TdxInplaceLookupEdit*>(Edit(insp, kat));
    ASSERT_NE(editor, nullptr);
    SimulateText(u"с");
    Pump();
    ASSERT_EQ(StringToUtf8(editor->Text()), "Специалисты");
    c.Change();
    Pump();
    ASSERT_EQ(insp->InplaceEditor(), editor) << "the editor stays open";
    EXPECT_EQ(StringToUtf8(editor->Text()), "Специалисты");
    int start = 0, end = 0;
    editor->GetSelectionRange(start, end);
    // One letter was typed and the remaining ten were filled in by the search, so the selection
    // starts at 1. The next letter replaces the selected part, which makes the search text "сп".
    EXPECT_EQ(start, 1) << "the part not typed stays selected";
    SimulateText(u"п");
    Pump();
    EXPECT_EQ(StringToUtf8(editor->SearchText()), "сп") << "the next letter goes on with the search";
    // No Enter was pressed: the key of the row found is already in the field while the search goes
    // on.
    EXPECT_EQ(Field(u"M_KATID"), "2");
    Key(VK_ESCAPE);
    insp->HideEditor();
    // Puts the key back to 1, so that the next change is tested from the same start and the 2 has
    // to come from its own search.
    people->Cancel();
  }
}

TEST_F(DBKindsTest, ALookupRowListsItsListFieldOrElseTheLookupResultField) {
  TdxDBInspector* insp = MakeInspector();
  auto* kat = Place<TdxInspectorLookupRow>(insp, u"KATNAME");
  Show();
  for (const char16_t* listField : {u"", u"CODE"}) {
    kat->SetListFieldName(listField);
    auto* editor = dynamic_cast<TdxInplaceLookupEdit*>(Edit(insp, kat));
    ASSERT_NE(editor, nullptr);
    Key(VK_F4);
    ASSERT_TRUE(editor->IsDroppedDown());
    // With no list field set, the list shows NAME, the field the lookup takes its result from;
    // with CODE set, it shows CODE.
    EXPECT_EQ(editor->PopupList()->ListField(), String(listField).empty() ? u"NAME" : listField);
    Key(VK_ESCAPE);
    insp->HideEditor();
  }
}

TEST_F(DBKindsTest, ACurrencyRowPaintsNullStringForNoAmountAndWritesTheTypedOne) {
  TdxDBInspector* insp = MakeInspector();
  auto* salary = Place<TdxInspectorDBCurrencyRow>(insp, u"SALARY");
  salary->SetNullable(true);
  salary->SetNullString(u"нет");
  salary->SetDisplayFormat(u"0.00");
  Show();
  TdxInspectorCellViewData cell;
  // The null string exists only in the view data that is prepared for painting. The editor opened
  // below starts empty instead, so the typed digits are not appended to "нет".
  salary->PrepareViewData(salary->ViewData(), cell);
  EXPECT_EQ(StringToUtf8(salary->ViewData()->Data.AsString()), "нет");
  TdxInplaceEdit* editor = Edit(insp, salary);
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(StringToUtf8(editor->Text()), "");  // nullable: no amount, an empty editor
  SimulateText(u"1500");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(people->FieldByName(u"SALARY")->AsFloat(), 1500.0);
  // The view data is a prepared copy, so it has to be made again to show the new amount. Format
  // 0.00 turns 1500 into "1500.00" or "1500,00", depending on the decimal separator in force, with
  // no thousands separator.
  salary->PrepareViewData(salary->ViewData(), cell);
  EXPECT_EQ(StringToUtf8(salary->ViewData()->Data.AsString()),
            "1500" + StringToUtf8(String(1, FormatSettings().DecimalSeparator)) + "00");
}

TEST_F(DBKindsTest, BlobAndGraphicRowsWriteMemoTextAndPicturesIntoTheBlobField) {
  TdxDBInspector* insp = MakeInspector();
  auto* note = Place<TdxInspectorBlobRow>(insp, u"PHOTO");
  note->SetBlobKind(bkMemo);
  Show();
  EXPECT_EQ(note->GetBlobEditKind(), bekMemo);
  ASSERT_NE(Edit(insp, note), nullptr);
  Key(VK_F4);
  SimulateText(u"заметка");
  Pump();
  // Ctrl+Enter ends the memo's popup and keeps its text; the plain Enter after it has the row's
  // editor write that text to the field.
  Key(VK_RETURN, 2);
  Key(VK_RETURN);
  EXPECT_EQ(Field(u"PHOTO"), "заметка");

  note->SetBlobKind(bkAuto);
  EXPECT_EQ(note->GetBlobEditKind(), bekBlob);  // a BLOB column holds bytes
  // A second row on the same field: the picture pasted through it replaces the memo text written
  // above.
  auto* photo = Place<TdxInspectorDBGraphicRow>(insp, u"PHOTO");
  TBitmap picture;
  picture.SetSize(6, 4);
  picture.Canvas()->Brush()->SetColor(clGreen);
  picture.Canvas()->FillRect(RECT{0, 0, 6, 4});
  Clipboard()->Assign(&picture);
  ASSERT_NE(Edit(insp, photo), nullptr);
  Key('V', 2);
  Key(VK_RETURN);
  // The picture is decoded again from the row's value, so its size and a pixel inside the filled
  // area show that it survived storing.
  TPicture stored;
  Variant value;
  photo->GetGraphicValue(value);
  LoadPictureFromVariant(&stored, nullptr, value);
  EXPECT_EQ(stored.Width(), 6);
  EXPECT_EQ(stored.Bitmap()->Canvas()->Pixels(3, 2), clGreen);
}

// The program writes the field while the user has the row's editor open: the memo the user opens
// next shows the new text, and closing it keeps that text instead of writing the old one back.
TEST_F(DBKindsTest, ABlobRowsOpenEditorTakesATextTheProgramSetsInItsField) {
  // The first text is posted, so the record is back in browse state, with a text to be replaced,
  // before the editor opens.
  people->Edit();
  people->FieldByName(u"PHOTO")->SetAsString(u"первая");
  people->Post();
  TdxDBInspector* insp = MakeInspector();
  auto* note = Place<TdxInspectorBlobRow>(insp, u"PHOTO");
  note->SetBlobKind(bkMemo);
  Show();
  auto* blob = dynamic_cast<TdxInplaceBlobEdit*>(Edit(insp, note));
  ASSERT_NE(blob, nullptr);
  people->Edit();
  people->FieldByName(u"PHOTO")->SetAsString(u"вторая");
  Pump();
  ASSERT_EQ(insp->InplaceEditor(), blob) << "the editor stays open";
  Key(VK_F4);
  ASSERT_NE(blob->Popup(), nullptr);
  EXPECT_EQ(StringToUtf8(blob->Popup()->EditText()), "вторая");
  Key(VK_RETURN, 2);
  Key(VK_RETURN);
  // Enter may leave the record in edit state or not; posting only in that state lets the last
  // check read the stored text in both cases.
  if (people->State() == dsEdit) people->Post();
  EXPECT_EQ(Field(u"PHOTO"), "вторая");
}

TEST_F(DBKindsTest, AnImageRowChoosesTheCodeByItsDescription) {
  TdxDBInspector* insp = MakeInspector();
  // Values and descriptions pair up by index: "Ж" goes with "женский". Typing "ж" finds the
  // description, and the field receives the code "Ж", not the letter as typed.
  auto* sex = Place<TdxInspectorDBImageRow>(insp, u"SEX");
  sex->Values()->Add(u"М");
  sex->Values()->Add(u"Ж");
  sex->Descriptions()->Add(u"мужской");
  sex->Descriptions()->Add(u"женский");
  sex->SetShowDescription(true);
  Show();
  ASSERT_NE(Edit(insp, sex), nullptr);
  SimulateText(u"ж");
  Pump();
  Key(VK_RETURN);
  EXPECT_EQ(Field(u"SEX"), "Ж");
}

}  // namespace

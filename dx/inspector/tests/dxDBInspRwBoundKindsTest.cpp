// Data-bound rows typed into: the date row's empty and cleared values, and text with an emoji and a
// combining mark reaching the field whole.
#include <gtest/gtest.h>

#include <string>

#include "dx/editors/dxDateEdit.h"
#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxDBInspRw.h"
#include "dx/inspector/dxDBInspRwLookup.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "dx/inspector/tests/PersonCardData.h"
#include "platform/ado/testing/TempFolder.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/DateTime.h"
#include "platform/rtl/Variant.h"
#include "platform/win/Input.h"

namespace {

class BoundKinds : public InspectorTest {
 protected:
  // A record of every field type the table of default kinds names.
  void MakeData() {
    data_ = new TClientDataSet(nullptr);
    TFieldDefs* defs = data_->FieldDefs();
    defs->Add(u"ID", ftInteger);
    defs->Add(u"S", ftString, 20);
    defs->Add(u"W", ftWideString, 40);
    defs->Add(u"D", ftDateTime);
    defs->Add(u"B", ftBoolean);
    defs->Add(u"M", ftMemo);
    defs->Add(u"C", ftCurrency);
    defs->Add(u"T", ftTime);
    defs->Add(u"BL", ftBlob);
    defs->Add(u"F", ftFloat);
    data_->CreateDataSet();
    data_->Append();
    data_->FieldByName(u"ID")->SetAsInteger(1);
    data_->FieldByName(u"W")->SetAsString(u"Иванов");
    data_->Post();
    source_ = new TDataSource(nullptr);
    source_->SetDataSet(data_);
  }
  void TearDown() override {
    InspectorTest::TearDown();
    delete source_;
    delete data_;
  }
  TdxDBInspector* ShownInspector() {
    auto* insp = PlaceOnForm<TdxDBInspector>(400, 300);
    insp->SetName(u"Insp");
    insp->SetDataSource(source_);
    form_->Show();
    Pump();
    return insp;
  }
  static TdxInspectorRow* RowFor(TdxDBInspector* Insp, const char16_t* Field) {
    for (int i = 0; i < Insp->RowCount(); ++i)
      if (TField* f = Insp->Rows(i)->GetField(); f && f->FieldName() == Field) return Insp->Rows(i);
    return nullptr;
  }
  // The row focused and its editor shown, the keyboard in it.
  TdxInplaceEdit* Edit(TdxDBInspector* Insp, TdxInspectorRow* Row) {
    Insp->SetFocus();
    Insp->SetFocusedNode(Row->Node());
    Insp->ShowEditor();
    Pump();
    return Insp->InplaceEditor();
  }

  TClientDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
};

// A date row on an empty field opens empty; a typed date reaches the field; clearing the text and
// leaving the row clears the field again.
TEST_F(BoundKinds, DateRowOpensEmptyOnANullFieldAndClearingTheTextClearsTheField) {
  MakeData();
  TdxDBInspector* insp = ShownInspector();
  TdxInspectorRow* row = RowFor(insp, u"D");
  ASSERT_NE(row, nullptr);
  auto* editor = dynamic_cast<TdxInplaceDateEdit*>(Edit(insp, row));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(StringToUtf8(editor->Text()), "");
  EXPECT_TRUE(editor->DateButtons.Contains(btnClear));

  SimulateText(u"12.03.2021");
  Key(VK_RETURN);
  ASSERT_FALSE(data_->FieldByName(u"D")->IsNull());
  EXPECT_DOUBLE_EQ(data_->FieldByName(u"D")->AsFloat(), EncodeDate(2021, 3, 12));

  editor = dynamic_cast<TdxInplaceDateEdit*>(Edit(insp, row));
  ASSERT_NE(editor, nullptr);
  EXPECT_EQ(StringToUtf8(editor->Text()).substr(0, 10), "12.03.2021");
  Key(VK_END);
  Key(VK_HOME, 1);
  Key(VK_DELETE);
  Key(VK_UP);  // leaves the row
  EXPECT_TRUE(data_->FieldByName(u"D")->IsNull()) << StringToUtf8(data_->FieldByName(u"D")->AsString());

}

// Text being typed into a data-bound row stays in the editor when the program changes another row
// meanwhile (its caption or its read-only state, which recalculates the layout): a date or a
// number on an empty field, a number whose field holds an integer, and a memo's whole text (not the
// field's "(MEMO)" text) still equal what the editor started from.
TEST_F(BoundKinds, TypedValueSurvivesAnotherRowChanging) {
  MakeData();
  TdxDBInspector* insp = ShownInspector();
  insp->SetDefaultFields(false);
  auto* other = static_cast<TdxInspectorDBRow*>(insp->AddRow(TdxInspectorDBRow::StaticClass()));
  other->SetFieldName(u"S");
  struct Case {
    TClass Kind;
    const char16_t* Field;
    Variant Stored;
    const char16_t* Typed;
    bool ReadOnlyChange;  // else a caption change
  };
  const Case cases[] = {
      {TdxInspectorDBDateRow::StaticClass(), u"D", Variant(), u"12.03", false},
      {TdxInspectorDBDateRow::StaticClass(), u"D", Variant(), u"12.03", true},
      {TdxInspectorDBMemoRow::StaticClass(), u"M", Variant(), u"typed", false},
      {TdxInspectorDBMemoRow::StaticClass(), u"M", Variant(u"first line"), u"typed", true},
      {TdxInspectorDBSpinRow::StaticClass(), u"ID", Variant(1), u"7", false},
      {TdxInspectorDBSpinRow::StaticClass(), u"F", Variant(), u"7", false},
      {TdxInspectorDBSpinRow::StaticClass(), u"F", Variant(2.5), u"7", true},
      {TdxInspectorDBCurrencyRow::StaticClass(), u"C", Variant(), u"7", false},
      {TdxInspectorDBCurrencyRow::StaticClass(), u"C", Variant(3.0), u"7", true}};
  for (const Case& c : cases) {
    const std::string name = StringToUtf8(c.Kind->ClassName()) + " " + StringToUtf8(c.Field) + " " +
                             (VarIsClear(c.Stored) ? "empty" : StringToUtf8(VarToStr(c.Stored)));
    data_->Edit();
    if (VarIsClear(c.Stored))
      data_->FieldByName(c.Field)->Clear();
    else
      data_->FieldByName(c.Field)->SetValue(c.Stored);
    data_->Post();
    TdxInspectorRow* row = insp->AddRow(c.Kind);
    row->SetFieldName(c.Field);
    Pump();
    ASSERT_NE(Edit(insp, row), nullptr) << name;
    Key(VK_END);
    SimulateText(c.Typed);
    Pump();
    const std::string typed = StringToUtf8(insp->InplaceEditor()->Text());
    EXPECT_NE(typed.find(StringToUtf8(c.Typed)), std::string::npos) << name;
    if (c.ReadOnlyChange)
      other->SetReadOnly(!other->ReadOnly());
    else
      other->SetCaption(other->Caption() + u"!");
    Pump();
    ASSERT_NE(insp->InplaceEditor(), nullptr) << name;
    EXPECT_EQ(StringToUtf8(insp->InplaceEditor()->Text()), typed) << name;
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    delete row;
  }
}

// Typed text with an emoji and a combining mark reaches the field whole; Backspace takes the emoji
// as one character.
TEST_F(BoundKinds, TypedEmojiAndCombiningMarkReachTheFieldWhole) {
  MakeData();
  TdxDBInspector* insp = ShownInspector();
  TdxInspectorRow* row = RowFor(insp, u"W");
  ASSERT_NE(row, nullptr);
  ASSERT_NE(Edit(insp, row), nullptr);
  Key(VK_END);
  SimulateText(u"😀😀");
  Key(VK_BACK);
  SimulateText(u"е\u0308");
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(data_->FieldByName(u"W")->AsString()), "Иванов😀е\u0308");

  TdxInspectorRow* memo = RowFor(insp, u"M");
  ASSERT_NE(Edit(insp, memo), nullptr);
  SimulateText(u"а😀б");
  Key(VK_BACK);
  Key(VK_BACK);
  Click(insp, 5, RowMiddleOf(insp, 0));  // another row's caption takes the focus off the memo
  EXPECT_EQ(StringToUtf8(data_->FieldByName(u"M")->AsString()), "а");
}

}  // namespace

namespace {

const char16_t* const kEmojiKatsSchema =
    u"CREATE TABLE KAT (M_KATID INTEGER PRIMARY KEY, NAME NVARCHAR(50));"
    u"INSERT INTO KAT VALUES (1, 'Руководители'), (2, '😀 Отдел'), (3, 'е\u0308лочный отдел');"
    u"CREATE TABLE PEOPLE (ID INTEGER PRIMARY KEY, NAME NVARCHAR(50), M_KATID INTEGER);"
    u"INSERT INTO PEOPLE VALUES (1, 'Иванов', 1);";

class LookupSearchTyped : public InspectorTest {};

// The lookup row's incremental search takes an emoji and a letter with a combining mark as one
// character each: typed, it finds its row; Backspace takes it back whole.
TEST_F(LookupSearchTyped, EmojiAndCombiningMarkAreOneCharacterOfTheSearch) {
  TTempFolder folder;
  TPersonCardData data(folder, kEmojiKatsSchema);
  auto* insp = PlaceOnForm<TdxDBInspector>(400, 200);
  insp->SetName(u"Insp");
  insp->SetDefaultFields(false);
  insp->SetDataSource(data.Source);
  auto* kat = static_cast<TdxInspectorLookupRow*>(insp->AddRow(TdxInspectorLookupRow::StaticClass()));
  kat->SetFieldName(u"KATNAME");
  kat->SetImmediateDropDown(false);
  form_->Show();
  Pump();
  insp->SetFocus();
  kat->Node()->SetFocused(true);
  insp->ShowEditor();
  Pump();
  auto* editor = dynamic_cast<TdxInplaceLookupEdit*>(insp->InplaceEditor());
  ASSERT_NE(editor, nullptr);
  SimulateText(u"😀");
  Pump();
  EXPECT_EQ(StringToUtf8(editor->Text()), "😀 Отдел");
  EXPECT_EQ(StringToUtf8(editor->SearchText()), "😀");
  Key(VK_BACK);
  EXPECT_EQ(StringToUtf8(editor->SearchText()), "") << "no half of the emoji is left to search for";
  SimulateText(u"е\u0308л");
  Pump();
  EXPECT_EQ(StringToUtf8(editor->Text()), "е\u0308лочный отдел");
  Key(VK_RETURN);
  EXPECT_EQ(StringToUtf8(data.People->FieldByName(u"M_KATID")->AsString()), "3");
  data.People->Cancel();
}

}  // namespace

// The data-aware inspector with placed rows: some of them shown as the places of a complex row (a
// field brought to the front focuses its place, edits in a place reach the field, moving to another
// record reloads the place being edited), and the rows with the shape of their tree through the
// form file.
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "dx/inspector/dxDBInsp.h"
#include "dx/inspector/dxInspctComplex.h"
#include "dx/inspector/tests/InspectorTestSupport.h"
#include "platform/classes/RegistryStore.h"
#include "platform/classes/testing/FormText.h"
#include "platform/data/ClientDataSet.h"
#include "platform/data/DataSource.h"
#include "platform/forms/StdCtrls.h"

namespace {

class DBPlacedRowsTest : public InspectorTest {
 protected:
  void SetUp() override {
    InspectorTest::SetUp();
    data_ = new TClientDataSet(nullptr);
    data_->FieldDefs()->Add(u"NAME", ftString, 20);
    data_->FieldDefs()->Add(u"CITY", ftString, 20);
    data_->FieldDefs()->Add(u"STREET", ftString, 20);
    data_->CreateDataSet();
    data_->AppendRecord({Variant(u"Ann"), Variant(u"Oslo"), Variant(u"Main")});
    data_->AppendRecord({Variant(u"Bob"), Variant(u"Rome"), Variant(u"Via")});
    data_->First();
    source_ = new TDataSource(nullptr);
    source_->SetDataSet(data_);

    insp_ = PlaceOnForm<TdxDBInspector>(400, 200);
    insp_->SetName(u"DBInsp");
    insp_->SetDefaultFields(false);
    insp_->SetOptions(insp_->Options() + TdxDBInspectorOptions{dioTabs});
    name_ = Bound("NAME");
    complex_ = static_cast<TdxInspectorComplexRow*>(insp_->AddRow(TdxInspectorComplexRow::StaticClass()));
    complex_->SetCaption(u"Address");
    for (const char* f : {"CITY", "STREET"}) complex_->Items()->Add()->SetRow(Bound(f));
    insp_->SetDataSource(source_);
    form_->Show();
    Pump();
  }
  void TearDown() override {
    delete form_;
    form_ = nullptr;
    delete source_;
    delete data_;
    InspectorTest::TearDown();
  }
  TdxInspectorDBRow* Bound(const char* Field) {
    auto* row = static_cast<TdxInspectorDBRow*>(insp_->AddRow(TdxInspectorDBRow::StaticClass()));
    row->SetFieldName(Utf8ToString(Field));
    return row;
  }
  TdxInspectorRow* ItemRow(int I) { return complex_->Items()->Items(I)->Row(); }

  TClientDataSet* data_ = nullptr;
  TDataSource* source_ = nullptr;
  TdxDBInspector* insp_ = nullptr;
  TdxInspectorDBRow* name_ = nullptr;
  TdxInspectorComplexRow* complex_ = nullptr;
};

TEST_F(DBPlacedRowsTest, FieldBroughtToTheFrontFocusesItsPlaceInTheComplexRow) {
  ASSERT_EQ(ItemRow(1)->GetField(), data_->FieldByName(u"STREET"));
  insp_->SetFocus();
  Pump();
  ASSERT_EQ(insp_->FocusedField(), data_->FieldByName(u"NAME"));

  data_->FieldByName(u"STREET")->FocusControl();
  Pump();
  EXPECT_EQ(insp_->FocusedNode(), complex_->Node());
  EXPECT_EQ(insp_->FocusedComplexItem(), 1);
  EXPECT_EQ(insp_->FocusedField(), data_->FieldByName(u"STREET"));
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Main");

  data_->FieldByName(u"CITY")->FocusControl();
  Pump();
  EXPECT_EQ(insp_->FocusedComplexItem(), 0);
  EXPECT_EQ(insp_->FocusedField(), data_->FieldByName(u"CITY"));
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Oslo");

  data_->FieldByName(u"NAME")->FocusControl();
  Pump();
  EXPECT_EQ(insp_->FocusedNode(), name_->Node());
}

TEST_F(DBPlacedRowsTest, TypingInAPlaceWritesItsFieldOnTabWithoutPosting) {
  insp_->SetFocus();
  Pump();
  Key(VK_TAB);
  ASSERT_EQ(insp_->FocusedNode(), complex_->Node());
  ASSERT_EQ(insp_->FocusedComplexItem(), 0);
  Key(VK_END);
  SimulateText(u"X");
  Pump();
  EXPECT_EQ(data_->State(), dsEdit);
  Key(VK_TAB);
  EXPECT_EQ(data_->FieldByName(u"CITY")->AsString(), u"OsloX");
  EXPECT_EQ(data_->FieldByName(u"STREET")->AsString(), u"Main");
  EXPECT_EQ(insp_->FocusedComplexItem(), 1);
  EXPECT_EQ(data_->State(), dsEdit);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Main");

  // Esc reverts nothing typed here, so it cancels the record: the first place shows Oslo again.
  Key(VK_ESCAPE);
  EXPECT_EQ(data_->State(), dsBrowse);
  EXPECT_EQ(data_->FieldByName(u"CITY")->AsString(), u"Oslo");
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Main");
}

TEST_F(DBPlacedRowsTest, MovingToAnotherRecordReloadsThePlaceBeingEdited) {
  insp_->SetFocus();
  Pump();
  data_->FieldByName(u"STREET")->FocusControl();
  Pump();
  ASSERT_EQ(insp_->FocusedComplexItem(), 1);
  data_->Next();
  Pump();
  EXPECT_EQ(insp_->FocusedComplexItem(), 1);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Via");
  EXPECT_EQ(complex_->Items()->Items(0)->Row()->GetDisplayText(), u"Rome");
}

// The form file carries the rows the form owns and the shape of their tree: order, nesting,
// expansion (also under a collapsed parent), hidden rows; the rows the control made for itself
// stay out.
TEST_F(DBPlacedRowsTest, PlacedRowsAndTheirTreeComeBackFromTheFormFile) {
  insp_->SetDataSource(nullptr);
  for (const char* f : {"A", "B", "C", "D", "E"}) Bound(f)->SetName(u"Row" + Utf8ToString(f));
  auto row = [&](const char* Name) { return insp_->FindRowByName(Utf8ToString(Name)); };
  row("RowB")->Node()->MoveTo(row("RowA")->Node(), inaAddChild);
  row("RowC")->Node()->MoveTo(row("RowB")->Node(), inaAddChild);
  row("RowD")->Node()->MoveTo(insp_->Items(0), inaInsert);
  row("RowA")->Node()->Collapse(false);
  row("RowB")->Node()->Expand(false);
  row("RowE")->SetVisible(false);
  // Hidden, so that the tree names no row the form leaves out.
  TdxInspectorRow* own = insp_->AddRowOfClass(TdxInspectorDBRow::StaticClass());
  own->SetName(u"Own");
  own->SetVisible(false);
  Pump();
  const auto shape = [](TdxInspectorNode* N, auto&& self) -> std::string {
    std::string s = StringToUtf8(TCustomdxInspectorControl::RowOf(N)->Name());
    if (N->Expanded()) s += "+";
    if (N->Count()) {
      s += "(";
      for (int i = 0; i < N->Count(); ++i) s += (i ? " " : "") + self(N->Items(i), self);
      s += ")";
    }
    return s;
  };
  const auto Shape = [&](TCustomdxInspector* I) {
    std::string all;
    for (int i = 0; i < I->Count(); ++i) all += (i ? " " : "") + shape(I->Items(i), shape);
    return all;
  };
  const std::string written =
      "RowD " + StringToUtf8(name_->Name()) + " " + StringToUtf8(complex_->Name()) + " RowA(RowB+(RowC))";
  ASSERT_EQ(Shape(insp_), written);
  form_->SetName(u"Card");
  const String text = FormText(form_);
  EXPECT_EQ(text.find(u"Own"), String::npos);

  TForm* read = NewForm<TForm>(nullptr);
  const struct Free {
    TForm* f;
    ~Free() { delete f; }
  } free{read};
  ReadFormText(text, read);
  auto* copy = static_cast<TdxDBInspector*>(read->FindComponent(u"DBInsp"));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->RowCount(), 9);
  EXPECT_EQ(Shape(copy), written);
  TdxInspectorRow* hidden = copy->FindRowByName(u"RowE");
  ASSERT_NE(hidden, nullptr);
  EXPECT_FALSE(hidden->Visible());
  EXPECT_EQ(hidden->Node(), nullptr);
  EXPECT_EQ(copy->FocusedNode(), copy->Items(0));
  auto* copiedComplex = dynamic_cast<TdxInspectorComplexRow*>(copy->FindRowByName(complex_->Name()));
  ASSERT_NE(copiedComplex, nullptr);
  ASSERT_EQ(copiedComplex->Items()->Count(), 2);
  EXPECT_EQ(copiedComplex->Items()->Items(1)->Row()->Name(), ItemRow(1)->Name());
}

// With registry storage the layout is stored as the inspector goes with its form, whatever order
// the form frees its components in: another inspector with rows of those names gets it back.
TEST_F(DBPlacedRowsTest, LayoutStoredWhenTheFormClosesComesBackOnAnotherInspector) {
  char pattern[] = "/tmp/dxinsplayoutXXXXXX";
  const std::string dir = ::mkdtemp(pattern);
  SetRegistryStoreFileName(Utf8ToString(dir + "/registry"));
  const struct Cleanup {
    std::string dir;
    ~Cleanup() {
      SetRegistryStoreFileName(String());
      std::filesystem::remove_all(dir);
    }
  } cleanup{dir};

  insp_->SetOptions(insp_->Options() + TdxDBInspectorOptions{dioStoreToRegistry});
  insp_->SetRegistryPath(u"Software\\Trenvik\\Card");
  complex_->Node()->MoveTo(name_->Node(), inaInsert);
  name_->SetRowHeight(44);
  insp_->SetDividerPos(130);
  Pump();
  ASSERT_EQ(insp_->Items(0), complex_->Node());
  const String names[] = {name_->Name(), complex_->Name(), ItemRow(0)->Name(), ItemRow(1)->Name()};
  delete form_;
  form_ = nullptr;

  // Rows of the same names, all plain, in another order.
  auto* again = PlaceOnForm<TdxDBInspector>(400, 200);
  again->SetName(u"Again");
  again->SetDefaultFields(false);
  std::vector<TdxInspectorRow*> rows;
  for (const String& name : {names[3], names[0], names[2], names[1]}) {
    TdxInspectorRow* row = again->AddRow(TdxInspectorDBRow::StaticClass());
    row->SetName(name);
    rows.push_back(row);
  }
  form_->Show();
  Pump();
  again->LoadFromRegistry(u"Software\\Trenvik\\Card");
  Pump();
  ASSERT_EQ(again->Count(), 2);
  EXPECT_EQ(TCustomdxInspectorControl::RowOf(again->Items(0))->Name(), names[1]);
  EXPECT_EQ(TCustomdxInspectorControl::RowOf(again->Items(1))->Name(), names[0]);
  EXPECT_EQ(again->FindRowByName(names[0])->RowHeight(), 44);
  EXPECT_FALSE(again->FindRowByName(names[2])->Visible());
  EXPECT_EQ(again->DividerPos(), 130);
}

// What may be typed in a place is the place's field's business: a read-only field there refuses
// typing and leaves the record alone, while its neighbour place takes it.
TEST_F(DBPlacedRowsTest, AReadOnlyFieldInAPlaceRefusesTyping) {
  data_->FieldByName(u"STREET")->SetReadOnly(true);
  insp_->SetFocus();
  Pump();
  data_->FieldByName(u"STREET")->FocusControl();
  Pump();
  ASSERT_EQ(insp_->FocusedComplexItem(), 1);
  EXPECT_TRUE(ItemRow(1)->ReadOnly());
  Key(VK_END);
  SimulateText(u"Q");
  Pump();
  EXPECT_EQ(data_->State(), dsBrowse);
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Main");

  Key(VK_TAB, 1);
  ASSERT_EQ(insp_->FocusedComplexItem(), 0);
  Key(VK_END);
  SimulateText(u"Q");
  Pump();
  EXPECT_EQ(data_->State(), dsEdit);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"OsloQ");
}

// A change to the field of another place leaves the typing in the open place alone; a change to
// the open place's own field reloads it.
TEST_F(DBPlacedRowsTest, FieldChangesReloadOnlyThePlaceOfTheirOwnField) {
  insp_->SetFocus();
  Pump();
  data_->FieldByName(u"STREET")->FocusControl();
  Pump();
  Key(VK_END);
  SimulateText(u"7");
  Pump();
  ASSERT_EQ(data_->State(), dsEdit);
  data_->FieldByName(u"CITY")->SetAsString(u"Bergen");
  Pump();
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Main7");
  EXPECT_EQ(ItemRow(0)->GetDisplayText(), u"Bergen");
  data_->FieldByName(u"STREET")->SetAsString(u"Side");
  Pump();
  EXPECT_EQ(insp_->FocusedComplexItem(), 1);
  EXPECT_EQ(insp_->InplaceEditor()->Text(), u"Side");
}

// A row-tree stream whose records carry a longer fixed part (a later writer's) is read by each
// record's own size: the extra bytes are skipped, the names still found.
TEST_F(DBPlacedRowsTest, RowTreeRecordsWithALongerFixedPartAreReadByTheirSize) {
  std::vector<Byte> bytes;
  auto put = [&](int32_t V) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<Byte>(V >> (8 * i)));
  };
  auto record = [&](int32_t Size, int32_t First, const String& Name) {
    const std::string name = StringToUtf8(Name);
    put(Size);
    put(First);
    put(static_cast<int32_t>(name.size()));
    for (int i = 8; i < Size; ++i) bytes.push_back(0xEE);
    bytes.insert(bytes.end(), name.begin(), name.end());
  };
  put(0);  // total length, filled in below
  put(2);
  record(12, 1, complex_->Name());
  record(8, 0, name_->Name());
  record(16, 0, ItemRow(0)->Name());  // an item row: hidden, so skipped with its subtree
  put(1);
  record(12, 0, complex_->Name());
  const int32_t total = static_cast<int32_t>(bytes.size()) - 4;
  for (int i = 0; i < 4; ++i) bytes[i] = static_cast<Byte>(total >> (8 * i));

  TCustomMemoryStream stream(bytes.data(), static_cast<Int64>(bytes.size()));
  insp_->ReadPendingRowTree(&stream);
  insp_->ReadRowTree();
  insp_->FreePendingRowTree();
  Pump();
  ASSERT_EQ(insp_->Count(), 1);
  EXPECT_EQ(insp_->Items(0), complex_->Node());
  EXPECT_EQ(name_->Node()->Parent(), complex_->Node());
  EXPECT_TRUE(complex_->Node()->Expanded());
  EXPECT_EQ(ItemRow(0)->Node(), nullptr);
}

// A placed row freed by the handler told of its saved value: the field keeps the value, the
// record stays in edit, and the inspector goes on with the rows that remain.
TEST_F(DBPlacedRowsTest, ARowFreedWhenItsValueIsSavedLeavesTheFieldWritten) {
  insp_->OnEdited = [&](TObject*, TdxInspectorNode*, TdxInspectorRow* Row) {
    if (Row == name_) {
      delete name_;
      name_ = nullptr;
    }
  };
  insp_->SetFocus();
  Pump();
  Key(VK_END);
  SimulateText(u"e");
  Pump();
  Key(VK_DOWN);
  EXPECT_EQ(name_, nullptr);
  EXPECT_EQ(data_->FieldByName(u"NAME")->AsString(), u"Anne");
  EXPECT_EQ(data_->State(), dsEdit);
  ASSERT_EQ(insp_->Count(), 1);
  EXPECT_EQ(insp_->FocusedNode(), complex_->Node());
  ASSERT_NE(insp_->InplaceEditor(), nullptr);
  Key(VK_END);
  SimulateText(u"s");
  Pump();
  Key(VK_TAB);
  EXPECT_EQ(data_->FieldByName(u"CITY")->AsString(), u"Oslos");
}

// The inspector freed by the handler told of the value it writes as the focus leaves it: the
// field keeps the value and the focus arrives where the user sent it.
TEST_F(DBPlacedRowsTest, TheInspectorFreedAsTheFocusLeavesItKeepsTheFieldWritten) {
  auto* other = new TEdit(form_);
  other->SetParent(form_);
  other->SetBounds(412, 10, 24, 20);
  TdxDBInspector* insp = insp_;
  insp->OnEdited = [&, insp](TObject*, TdxInspectorNode*, TdxInspectorRow*) {
    insp_ = nullptr;
    delete insp;  // frees this handler too: nothing after it
  };
  insp->SetFocus();
  Pump();
  Key(VK_END);
  SimulateText(u"e");
  Pump();
  Click(other, 5, 5);
  EXPECT_EQ(insp_, nullptr);
  EXPECT_EQ(data_->FieldByName(u"NAME")->AsString(), u"Anne");
  EXPECT_TRUE(other->Focused());
  SimulateText(u"z");
  Pump();
  EXPECT_EQ(other->Text(), u"z");
}

}  // namespace

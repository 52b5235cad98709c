// A shown lookup combo box whose list column or list records change under it: the key the user
// chose stays, and the text follows it.
#include <gtest/gtest.h>

#include "cx/editors-ext/tests/cxLookupComboOnForm.h"

namespace {

class LookupComboShownChangesTest : public CxLookupComboOnFormTest {
 protected:
  static void Type(const String& AText) {
    SimulateText(AText);
    for (int i = 0; i < 3; ++i) Pump();
  }
  void AddCodeColumn() {
    // A second list field: the code of each record.
    list = std::make_unique<TMemoryDataSet>(nullptr);
    list->AddFieldDef(u"ID", ftInteger);
    list->AddFieldDef(u"NAME", ftWideString, 40);
    list->AddFieldDef(u"CODE", ftWideString, 10);
    list->AddRow({1, Variant(String(u"Минск")), Variant(String(u"MSQ"))});
    list->AddRow({2, Variant(String(u"Рига")), Variant(String(u"RIX"))});
    list->AddRow({3, Variant(String(u"Ростов")), Variant(String(u"ROV"))});
    list->Open();
    source = std::make_unique<TDataSource>(nullptr);
    source->SetDataSet(list.get());
  }
};

}  // namespace

TEST_F(LookupComboShownChangesTest, ListFieldIndexChangedAfterShowShowsTheOtherColumnsText) {
  AddCodeColumn();
  ShowCombo();
  combo->Properties()->SetListFieldNames(u"NAME;CODE");
  combo->SetEditValue(2);
  Pump();
  ASSERT_EQ(combo->Text(), u"Рига");
  combo->Properties()->SetListFieldIndex(1);
  Pump();
  EXPECT_EQ(combo->Text(), u"RIX");
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  combo->SelectAll();
  Type(u"ro");
  EXPECT_EQ(ListRowCount(), 1);
  EXPECT_EQ(combo->Text(), u"ROV");
  Key(VK_RETURN);
  EXPECT_EQ(combo->EditValue(), Variant(3));
  combo->Properties()->SetListFieldIndex(0);
  Pump();
  EXPECT_EQ(combo->Text(), u"Ростов");
  EXPECT_EQ(combo->EditValue(), Variant(3));
}

// A record chosen by key and not yet left keeps its key when the program shows another list column:
// the text follows the key, in each style that takes only records' texts.
TEST_F(LookupComboShownChangesTest, ChosenKeySurvivesAListColumnChangeBeforeTheEditIsLeft) {
  for (TcxEditDropDownListStyle style : {lsEditFixedList, lsFixedList}) {
    SCOPED_TRACE(static_cast<int>(style));
    AddCodeColumn();
    ShowCombo();
    combo->Properties()->SetDropDownListStyle(style);
    combo->Properties()->SetListFieldNames(u"NAME;CODE");
    combo->Properties()->SetListFieldIndex(1);
    combo->SetEditValue(2);
    Pump();
    Key(VK_DOWN);  // the user moves on to the next record
    ASSERT_EQ(combo->EditValue(), Variant(3));
    ASSERT_EQ(combo->Text(), u"ROV");
    combo->Properties()->SetListFieldIndex(0);
    Pump();
    EXPECT_EQ(combo->EditValue(), Variant(3));
    EXPECT_EQ(combo->Text(), u"Ростов");
    auto* other = Add<TcxLookupComboBox>(form, 10, 200, 180, 24);
    other->SetProperties(combo->Properties());
    Pump();
    Click(other, 10, 10);
    EXPECT_EQ(combo->EditValue(), Variant(3));
    delete form;
    Forget(form);
    form = nullptr;
  }
}

TEST_F(LookupComboShownChangesTest, RecordAddedWhileTheListIsOpenShowsInItAndLeavesTheText) {
  MakeList({u"Альфа", u"Бета"});
  ShowCombo();
  combo->SetEditValue(2);
  Pump();
  Key(VK_DOWN, 4);
  ASSERT_EQ(ListRowCount(), 2);
  list->Append();
  list->FieldByName(u"ID")->SetAsInteger(3);
  list->FieldByName(u"NAME")->SetAsString(u"Гамма");
  list->Post();
  Pump();
  EXPECT_EQ(ListRowCount(), 3);
  EXPECT_EQ(combo->Text(), u"Бета");
  EXPECT_TRUE(combo->DroppedDown());
  Key(VK_ESCAPE);
  EXPECT_EQ(combo->EditValue(), Variant(2));
}

TEST_F(LookupComboShownChangesTest, ChosenRecordRenamedBeforeTheEditIsLeftKeepsItsKeyAndShowsTheNewText) {
  MakeList({u"Альфа", u"Бета", u"Гамма"});
  ShowCombo();
  combo->SetEditValue(1);
  Pump();
  Key(VK_DOWN);  // chosen, not yet left
  ASSERT_EQ(combo->EditValue(), Variant(2));
  ASSERT_TRUE(list->Locate(u"ID", 2, {}));
  list->Edit();
  list->FieldByName(u"NAME")->SetAsString(u"Бета-2");
  list->Post();
  Pump();
  EXPECT_EQ(combo->EditValue(), Variant(2));
  EXPECT_EQ(combo->Text(), u"Бета-2");
}

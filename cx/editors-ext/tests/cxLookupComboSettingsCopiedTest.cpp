// The lookup combo box's settings: their defaults, all of them copied by Assign (the list, its
// columns and options, the key, the list column and the events), a list column made sure of in any
// letter case, and a dataset column as wide as its field's display width.

#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "platform/data/DB.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// The fixture's list has one record: ID 1, NAME "Kim", CITY "Omsk". Each test keeps its properties
// objects as locals, so they are destroyed before the list and the source they point to.
class LookupComboSettingsCopied : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = std::make_unique<TComponent>(nullptr);
    list_ = new TMemoryDataSet(owner_.get());
    list_->AddFieldDef(u"ID", ftInteger);
    list_->AddFieldDef(u"NAME", ftWideString, 40);
    list_->AddFieldDef(u"CITY", ftWideString, 40);
    list_->AddRow({1, Variant(String(u"Kim")), Variant(String(u"Omsk"))});
    list_->Open();
    source_ = new TDataSource(owner_.get());
    source_->SetDataSet(list_);
  }

  // Owns both components below; the raw pointers are only for access and must not be deleted by a
  // test.
  std::unique_ptr<TComponent> owner_;
  TMemoryDataSet* list_ = nullptr;
  TDataSource* source_ = nullptr;
};

TEST_F(LookupComboSettingsCopied, Defaults) {
  TcxLookupComboBoxProperties p(nullptr);
  EXPECT_EQ(p.ListFieldIndex(), 0);
  EXPECT_TRUE(p.IncrementalFiltering());
  EXPECT_EQ(p.DropDownListStyle(), lsEditFixedList);
  EXPECT_EQ(p.DropDownRows(), 8);
  EXPECT_FALSE(p.DropDownAutoSize());
  EXPECT_EQ(p.DropDownHeight(), 0);
  EXPECT_EQ(p.DropDownWidth(), 0);
  EXPECT_FALSE(p.DropDownSizeable());
  EXPECT_TRUE(p.ImmediateDropDown());
  EXPECT_FALSE(p.Revertable());
  EXPECT_FALSE(p.GridMode());
  EXPECT_EQ(p.ListSource(), nullptr);
  EXPECT_EQ(p.ListColumns()->Count(), 0);
  EXPECT_TRUE(p.ListOptions()->ShowHeader());
  EXPECT_EQ(p.ListOptions()->GridLines(), glBoth);
  EXPECT_TRUE(p.Grid()->IsPopupMode());
}

// The values set here differ from those the Defaults test expects, so a setting that Assign
// skipped would show up as its default.
TEST_F(LookupComboSettingsCopied, AssignCopiesEverySetting) {
  TcxLookupComboBoxProperties from(nullptr);
  from.SetListSource(source_);
  from.SetKeyFieldNames(u"ID");
  from.SetListFieldNames(u"CITY;NAME");
  // The columns exist only once the field names are set: "CITY;NAME" makes column 0 CITY and
  // column 1 NAME.
  from.ListColumns()->Items(0)->SetCaption(u"Город");
  from.ListColumns()->Items(1)->SetWidth(140);
  // Must follow the field names, because the index is clamped to the existing columns and would
  // end up 0 without them.
  from.SetListFieldIndex(1);
  from.ListOptions()->SetGridLines(glNone);
  from.ListOptions()->SetShowHeader(false);
  from.ListOptions()->SetRowSelect(false);
  from.SetIncrementalFiltering(false);
  from.SetGridMode(true);
  from.SetDropDownRows(3);
  from.SetDropDownListStyle(lsEditList);
  // Captured by reference, so the handler copied into the other object counts in this same
  // variable.
  int sortingChanges = 0;
  from.SetOnSortingChanged([&](TObject*) { ++sortingChanges; });

  TcxLookupComboBoxProperties to(nullptr);
  to.Assign(&from);

  EXPECT_EQ(to.ListSource(), source_);
  EXPECT_EQ(StringToUtf8(to.KeyFieldNames()), "ID");
  EXPECT_EQ(StringToUtf8(to.ListFieldNames()), "CITY;NAME");
  ASSERT_EQ(to.ListColumns()->Count(), 2);
  EXPECT_EQ(StringToUtf8(to.ListColumns()->Items(0)->Caption()), "Город");
  EXPECT_EQ(to.ListColumns()->Items(1)->Width(), 140);
  EXPECT_EQ(to.ListFieldIndex(), 1);
  EXPECT_EQ(to.ListOptions()->GridLines(), glNone);
  EXPECT_FALSE(to.ListOptions()->ShowHeader());
  EXPECT_FALSE(to.ListOptions()->RowSelect());
  EXPECT_FALSE(to.IncrementalFiltering());
  EXPECT_TRUE(to.GridMode());
  EXPECT_EQ(to.DropDownRows(), 3);
  EXPECT_EQ(to.DropDownListStyle(), lsEditList);
  ASSERT_TRUE(static_cast<bool>(to.OnSortingChanged()));
  // Only the copy is sorted, so the single count proves that its own columns raise the copied
  // event.
  to.ListColumns()->Items(0)->SetSortOrder(soAscending);
  EXPECT_EQ(sortingChanges, 1);
  // The copy is its own: changing it leaves the source alone.
  to.ListColumns()->Items(1)->SetWidth(90);
  EXPECT_EQ(from.ListColumns()->Items(1)->Width(), 140);
  String text;
  // Uses the copied source, key and list column together: key 1 gives "Kim" from column 1, where
  // column 0 would give "Omsk".
  to.GetDisplayTextByKey(1, text);
  EXPECT_EQ(StringToUtf8(text), "Kim");
}

TEST_F(LookupComboSettingsCopied, ListColumnMadeSureOfInAnyLetterCase) {
  TcxLookupComboBoxProperties p(nullptr);
  p.SetListSource(source_);
  p.SetListFieldNames(u"NAME;ID");
  // The field is already there as NAME, so no second column is added; the empty name below adds
  // none either.
  p.EnsureListColumn(u"name");
  EXPECT_EQ(StringToUtf8(p.ListFieldNames()), "NAME;ID");
  p.EnsureListColumn(u"");
  EXPECT_EQ(StringToUtf8(p.ListFieldNames()), "NAME;ID");
  // A missing field goes in front of the others, which moves ID from index 1 to index 2.
  p.EnsureListColumn(u"CITY");
  EXPECT_EQ(StringToUtf8(p.ListFieldNames()), "CITY;NAME;ID");
  EXPECT_EQ(p.FindListColumnByFieldName(u"id"), 2);
  EXPECT_EQ(p.FindListColumnByFieldName(u"BIRTH"), -1);
}

TEST_F(LookupComboSettingsCopied, DatasetColumnIsAsWideAsItsFieldsDisplayWidth) {
  TcxLookupComboBoxProperties p(nullptr);
  p.SetListSource(source_);
  p.SetListFieldNames(u"NAME");
  TcxLookupDBGridColumn* column = p.ListColumns()->Items(0);
  // A one-letter caption, shorter than both display widths tried below.
  list_->FieldByName(u"NAME")->SetDisplayLabel(u"N");
  list_->FieldByName(u"NAME")->SetDisplayWidth(10);
  const int ten = column->Width();
  list_->FieldByName(u"NAME")->SetDisplayWidth(30);
  const int thirty = column->Width();
  // Without this, two widths of 4 would satisfy the proportion below as 0 = 3 * 0.
  ASSERT_GT(ten, 4);
  // The width is 4 plus a fixed amount per character: at 7 a character, 10 give 74 and 30 give
  // 214, and 210 is 3 * 70.
  EXPECT_EQ(thirty - 4, 3 * (ten - 4));
  EXPECT_EQ(p.GetListAutoWidth(), thirty);
  // An assigned width stands.
  column->SetWidth(77);
  EXPECT_EQ(p.GetListAutoWidth(), 77);
}

}  // namespace

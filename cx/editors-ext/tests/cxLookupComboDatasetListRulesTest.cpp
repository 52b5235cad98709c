// The lookup combo box's list as a dataset: a key that is the list text itself, composite keys,
// grid mode's key-to-text cache, list settings taken from a lookup field, the circular link
// refused, columns made from field names, their default widths, and the properties copied whole.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxDBEdit.h"
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/data/cxDataStorage.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/rtl/Exceptions.h"

namespace {

// Checks how lookup properties turn a key into its list text and back, and where their list
// settings come from. The tests on this fixture use a combo on a shown form, most of them over a
// list made by MakeList; the remaining tests work on bare properties or a bare grid without a
// form. Type sends the text and then pumps three times, so that messages posted while others are
// handled also get their turn before a check.
class LookupComboDatasetListTest : public CxLookupComboOnFormTest {
 protected:
  static void Type(const String& AText) {
    SimulateText(AText);
    for (int i = 0; i < 3; ++i) Pump();
  }
};

// Both rows have A = 1, so B alone tells them apart and a lookup by the first key field could not
// find один-два reliably. The caller owns the dataset and must keep it alive as long as a data
// source points to it.
std::unique_ptr<TMemoryDataSet> MakeLookupPairList() {
  auto pairs = std::make_unique<TMemoryDataSet>(nullptr);
  pairs->AddFieldDef(u"A", ftInteger);
  pairs->AddFieldDef(u"B", ftInteger);
  pairs->AddFieldDef(u"NAME", ftWideString, 20);
  pairs->AddRow({1, 1, Variant(String(u"один-один"))});
  pairs->AddRow({1, 2, Variant(String(u"один-два"))});
  pairs->Open();
  return pairs;
}

}  // namespace

TEST_F(LookupComboDatasetListTest, KeyThatIsTheListFieldStoresAndShowsTheTypedText) {
  MakeList({u"Север", u"Юг"});
  ShowCombo();
  TcxLookupComboBoxProperties* p = combo->Properties();
  p->SetDropDownListStyle(lsEditList);
  // Key and shown text now come from the same field, so a typed text can be stored as the value
  // without a record that holds it.
  p->SetKeyFieldNames(u"NAME");
  ASSERT_TRUE(p->KeyIsListField());
  auto* other = Add<TcxTextEdit>(form, 10, 200, 180, 24);
  Pump();
  combo->SetFocus();
  Pump();
  // The list holds just Север and Юг; the new text must survive the click that takes the focus
  // away and become the edit value.
  Type(u"Запад");
  Click(other, 10, 10);
  EXPECT_EQ(combo->EditValue(), Variant(String(u"Запад")));
  EXPECT_EQ(combo->Text(), u"Запад");
  combo->SetEditValue(Variant(String(u"Юг")));
  Pump();
  EXPECT_EQ(combo->Text(), u"Юг");

  p->SetKeyFieldNames(u"ID");
  EXPECT_FALSE(p->KeyIsListField());
}

TEST_F(LookupComboDatasetListTest, CompositeKeyShowsItsRecordAndAMissGivesOneNullPerKeyField) {
  std::unique_ptr<TMemoryDataSet> pairs = MakeLookupPairList();
  // Declared after pairs and so destroyed before it: the source does not outlive its dataset.
  TDataSource pairSource(nullptr);
  pairSource.SetDataSet(pairs.get());
  form = MakeForm();
  combo = PlacedEdit<TcxLookupComboBox>(form);
  combo->Properties()->SetKeyFieldNames(u"A;B");
  combo->Properties()->SetListFieldNames(u"NAME");
  combo->Properties()->SetListSource(&pairSource);
  ShowFocused(form, combo);

  combo->SetEditValue(VarArrayOf({1, 2}));
  Pump();
  EXPECT_EQ(combo->Text(), u"один-два");
  Variant v;
  combo->DisplayToEditValue(u"один-один", v, true);
  ASSERT_TRUE(VarIsArray(v));
  EXPECT_EQ(VarArrayGet(v, {1}), Variant(1));
  combo->DisplayToEditValue(u"нет такого", v, true);
  ASSERT_TRUE(VarIsArray(v));
  // A high bound of 1 means the elements 0 and 1, one for A and one for B.
  EXPECT_EQ(VarArrayHighBound(v, 1), 1);
  EXPECT_TRUE(VarIsNull(VarArrayGet(v, {0})));
  EXPECT_TRUE(VarIsNull(VarArrayGet(v, {1})));

  // With a single key field a miss gives a plain Null instead of an array.
  combo->Properties()->SetKeyFieldNames(u"A");
  combo->DisplayToEditValue(u"нет такого", v, true);
  EXPECT_TRUE(VarIsNull(v));
  // The form goes while pairSource and pairs still exist, because the combo on it uses both.
  delete form;
  Forget(form);
  form = nullptr;
}

TEST_F(LookupComboDatasetListTest, GridModeFindsTextsByMovingTheListOnceAndCachesMisses) {
  MakeList({u"Альфа", u"Бета", u"Гамма"});
  ShowCombo();
  TcxLookupComboBoxProperties* p = combo->Properties();
  p->SetGridMode(true);
  ASSERT_NE(p->Cache(), nullptr);
  EXPECT_FALSE(p->IsIncrementalFilteringActive());
  int scrolls = 0;
  // Counts the moves of the list's cursor; a text answered from the cache adds none.
  list->AfterScroll = [&](TDataSet*) { ++scrolls; };
  String text;
  p->GetDisplayTextByKey(2, text);
  EXPECT_EQ(text, u"Бета");
  const int afterFirst = scrolls;
  // Emptied so that the second call has to supply the text itself and cannot pass on the first
  // result.
  text.clear();
  p->GetDisplayTextByKey(2, text);
  EXPECT_EQ(text, u"Бета");
  EXPECT_EQ(scrolls, afterFirst);  // from the cache

  // text still holds Бета here, so a key without a record must overwrite it with an empty text.
  p->GetDisplayTextByKey(99, text);
  EXPECT_EQ(text, u"");
  const int afterMiss = scrolls;
  int at = -1;
  // A miss is kept as an entry with an empty text, which spares another search when the same
  // unknown key is asked for again.
  ASSERT_TRUE(p->Cache()->Find(99, at));
  EXPECT_EQ(p->Cache()->Items(at).DisplayText, u"");
  p->GetDisplayTextByKey(99, text);
  EXPECT_EQ(scrolls, afterMiss);

  p->SetDropDownRows(5);  // any change empties the cache
  EXPECT_FALSE(p->Cache()->Find(99, at));
  EXPECT_FALSE(p->Cache()->Find(2, at));
  p->SetGridMode(false);
  EXPECT_EQ(p->Cache(), nullptr);
  EXPECT_TRUE(p->IsIncrementalFilteringActive());
  // The handler holds a reference to the local scrolls, so it is taken off before that variable
  // goes out of scope.
  list->AfterScroll = nullptr;
}

TEST_F(LookupComboDatasetListTest, GridModeTypingSearchesTheListWithoutFilteringIt) {
  MakeList({u"Альфа", u"Бета", u"Барс", u"Гамма"});
  ShowCombo();
  combo->Properties()->SetGridMode(true);
  Key(VK_DOWN, 4);
  ASSERT_TRUE(combo->DroppedDown());
  // The first letter fits both Бета and Барс; from the second on just Барс fits. All 4 rows must
  // stay, where a filter would have left one, and Барс as the third row has the key 3.
  Type(u"бар");
  EXPECT_EQ(ListRowCount(), 4);
  EXPECT_EQ(combo->Text(), u"Барс");
  Key(VK_RETURN);
  EXPECT_EQ(combo->EditValue(), Variant(3));
}

TEST(LookupComboLookupFieldTest, ListSettingsComeFromALookupFieldAndMayNotBeSetByHand) {
  TLookupGridTables tables;
  TADOQuery* people = tables.Query("SELECT ID, FAM, KATID FROM PEOPLE");
  TLookupPeople bound = OpenLookupPeople(tables.Owner(), people, tables.categories);
  auto provider = std::make_shared<TcxCustomDBEditDefaultValuesProvider>(nullptr);
  provider->SetField(bound.katName);

  TcxLookupComboBoxProperties p(nullptr);
  // A column set by hand before the lookup field is known. Afterwards the field's own NAME stands
  // first and KATID stays behind it, which gives the count of 2 below.
  p.ListColumns()->Add()->SetFieldName(u"KATID");
  p.SetDefaultValuesProvider(provider);
  p.Changed();
  ASSERT_TRUE(p.IsDefinedByLookupField());
  EXPECT_EQ(p.KeyFieldNames(), u"KATID");
  ASSERT_EQ(p.ListColumns()->Count(), 2);
  EXPECT_EQ(p.ListColumns()->Items(0)->FieldName(), u"NAME");
  EXPECT_EQ(p.ListFieldIndex(), 0);
  // No list source is set while the lookup field defines the list, yet key 3 still finds its text.
  EXPECT_EQ(p.ListSource(), nullptr);
  String text;
  p.GetDisplayTextByKey(3, text);
  EXPECT_EQ(text, u"Водители");

  // A refused setter must throw without having changed anything, so the key field and the list
  // index are read again after the throw.
  EXPECT_THROW(p.SetKeyFieldNames(u"NAME"), EDatabaseError);
  EXPECT_EQ(p.KeyFieldNames(), u"KATID");
  EXPECT_THROW(p.SetListFieldIndex(1), EDatabaseError);
  EXPECT_EQ(p.ListFieldIndex(), 0);
  EXPECT_THROW(p.SetListSource(tables.categorySource), EDatabaseError);
  // A text the field shows when unfocused, the key when focused.
  EXPECT_EQ(p.GetEditValueSource(false), evsText);
  EXPECT_EQ(p.GetEditValueSource(true), evsKey);

  // Without the field the settings are free again: SetKeyFieldNames, which threw above, now goes
  // through.
  provider->SetField(nullptr);
  p.Changed();
  EXPECT_FALSE(p.IsDefinedByLookupField());
  p.SetKeyFieldNames(u"KATID");
  p.SetDefaultValuesProvider(nullptr);
}

TEST(LookupComboCircularLinkTest, ListSourceThatTheEditorsOwnDatasetFollowsIsRefused) {
  TComponent owner(nullptr);
  auto* master = new TMemoryDataSet(&owner);
  master->AddFieldDef(u"ID", ftInteger);
  master->AddFieldDef(u"NAME", ftWideString, 20);
  master->AddRow({1, Variant(String(u"x"))});
  master->Open();
  auto* masterSource = new TDataSource(&owner);
  masterSource->SetDataSet(master);
  auto* detail = new TMemoryDataSet(&owner);
  detail->AddFieldDef(u"ID", ftInteger);
  detail->FieldDefs()->Find(u"ID")->CreateField(&owner, detail);
  // The parameter bears the name of the master's field ID, from which it takes its value through
  // masterSource; this makes detail follow the master's current record.
  detail->Params()->CreateParam(ftInteger, u"ID", ptInput);
  detail->SetDataSource(masterSource);
  detail->Open();
  auto provider = std::make_shared<TcxCustomDBEditDefaultValuesProvider>(nullptr);
  provider->SetField(detail->FieldByName(u"ID"));

  TcxLookupComboBoxProperties p(nullptr);
  p.SetDefaultValuesProvider(provider);
  // Moving through this list would move the master and with it the dataset being edited, so the
  // link is refused and the list source stays null.
  EXPECT_THROW(p.SetListSource(masterSource), EDatabaseError);
  EXPECT_EQ(p.ListSource(), nullptr);
  auto* other = new TDataSource(&owner);
  // The same master dataset behind another source is accepted: the refusal concerns the source
  // that detail follows.
  other->SetDataSet(master);
  p.SetListSource(other);
  EXPECT_EQ(p.ListSource(), other);
  p.SetListSource(nullptr);
  p.SetDefaultValuesProvider(nullptr);
}

TEST(LookupComboListColumnsTest, FieldNamesMakeColumnsAndAnEnsuredColumnIsAddedFirstOnce) {
  TLookupGridTables tables;
  TcxLookupComboBoxProperties p(nullptr);
  p.SetListSource(tables.categorySource);
  p.SetKeyFieldNames(u"KATID");
  p.SetListFieldNames(u"NAME;KATID");
  ASSERT_EQ(p.ListColumns()->Count(), 2);
  EXPECT_EQ(p.ListFieldNames(), u"NAME;KATID");
  EXPECT_EQ(p.ListColumns()->Items(1)->Field(), tables.categories->FieldByName(u"KATID"));
  // Field names are compared without regard to case, so katid is recognised as the existing KATID
  // column and nothing is added.
  p.EnsureListColumn(u"katid");
  EXPECT_EQ(p.ListColumns()->Count(), 2);
  p.SetListFieldNames(u"KATID");
  // The list was just cut down to KATID, so NAME is missing and goes in at index 0, moving KATID
  // to 1.
  p.EnsureListColumn(u"NAME");
  ASSERT_EQ(p.ListColumns()->Count(), 2);
  EXPECT_EQ(p.ListColumns()->Items(0)->FieldName(), u"NAME");
  EXPECT_EQ(p.FindListColumnByFieldName(u"name"), 0);
  EXPECT_EQ(p.FindListColumnByFieldName(u"NONE"), -1);

  p.ListColumns()->Items(0)->SetWidth(90);
  p.ListColumns()->Items(1)->SetWidth(45);
  // The automatic width is the sum of the column widths, 90 + 45.
  EXPECT_EQ(p.GetListAutoWidth(), 135);

  TcxLookupComboBoxProperties copy(nullptr);
  copy.Assign(&p);
  // Assign takes over the reference to the same data source, along with the columns and their
  // widths.
  EXPECT_EQ(copy.ListSource(), tables.categorySource);
  EXPECT_EQ(copy.KeyFieldNames(), u"KATID");
  EXPECT_EQ(copy.ListFieldNames(), u"NAME;KATID");
  EXPECT_EQ(copy.ListColumns()->Items(0)->Width(), 90);
}

TEST(LookupComboListColumnsTest, DefaultWidthIsDisplayWidthZerosWidenedToTheCaption) {
  TLookupGridTables tables;
  TcxLookupDBGrid grid(nullptr);
  BindToCategories(&grid, tables.categorySource);
  TField* name = tables.categories->FieldByName(u"NAME");
  name->SetDisplayWidth(20);
  TcxLookupDBGridColumn* column = grid.Columns()->Items(0);
  // 20 characters of 8 pixels plus 4 give 164.
  EXPECT_EQ(column->Width(), 20 * 8 + 4);
  name->SetDisplayWidth(1);
  name->SetDisplayLabel(u"Очень длинная подпись");
  EXPECT_EQ(column->Caption(), u"Очень длинная подпись");
  // A display width of 1 would give just 1 * 8 + 4 = 12, so the caption decides: it has 21
  // characters, hence a bound of 168.
  EXPECT_GT(column->Width(), 21 * 8);
  grid.Options()->SetShowHeader(false);
  // With the header hidden the caption no longer counts, and the width falls back to 12 or to
  // MinWidth, whichever is larger.
  EXPECT_EQ(column->Width(), std::max(1 * 8 + 4, column->MinWidth()));
}

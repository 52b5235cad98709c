// Field routines of the dataset binding (names in expressions, key name lists, values of several
// fields, what may be edited and what keeps its display text) and the adapter registry by dataset
// class with its null conditions written IS NULL for query datasets.
#include <gtest/gtest.h>

#include "cx/data/cxDB.h"
#include "cx/data/cxDBFilter.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "cx/data/tests/TestHelpers.h"
#include "platform/data/AggregateField.h"
#include "platform/data/FieldTypes.h"

// Dataset classes of the registry cases, and one whose name holds "query" in lower case. They stand
// outside the file's namespace: the class registration names them globally.
class TChkDc1BaseSet : public TMemoryDataSet {
  TRENVIK_CLASS(TChkDc1BaseSet, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};
// Derives from TChkDc1BaseSet so that two classes of one inheritance line can be registered and a
// lookup has a nearer and a farther ancestor to choose from.
class TChkDc1MiddleSet : public TChkDc1BaseSet {
  TRENVIK_CLASS(TChkDc1MiddleSet, TChkDc1BaseSet);

 public:
  using TChkDc1BaseSet::TChkDc1BaseSet;
};
// The registry test does not register this class, so a lookup for it must climb: first to
// TChkDc1MiddleSet, then to TChkDc1BaseSet once the middle entry is gone.
class TChkDc1LeafSet : public TChkDc1MiddleSet {
  TRENVIK_CLASS(TChkDc1LeafSet, TChkDc1MiddleSet);

 public:
  using TChkDc1MiddleSet::TChkDc1MiddleSet;
};
class TChkDc1Subquery : public TMemoryDataSet {
  TRENVIK_CLASS(TChkDc1Subquery, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};
// Adds no behaviour to its base class; its separate class reference is what lets the registry test
// tell which adapter a lookup chose.
class TChkDc1AdapterA : public TcxDBFilterOperatorAdapter {
  TRENVIK_CLASS(TChkDc1AdapterA, TcxDBFilterOperatorAdapter);

 public:
  using TcxDBFilterOperatorAdapter::TcxDBFilterOperatorAdapter;
};
TRENVIK_IMPLEMENT_CLASS(TChkDc1BaseSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1MiddleSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1LeafSet)
TRENVIK_IMPLEMENT_CLASS(TChkDc1Subquery)
TRENVIK_IMPLEMENT_CLASS(TChkDc1AdapterA)

namespace dbFieldRoutines {

TEST(cxDBFieldNames, BracketedUnlessAnIdentifier) {
  // A digit is fine inside a name but not as its first character, so "1st" gets brackets and "_a1"
  // does not; a blank, a hyphen or a dot brings them as well.
  const std::pair<const char*, const char*> cases[] = {
      {"Last Name", "[Last Name]"}, {"LastName", "LastName"}, {"1st", "[1st]"}, {"_a1", "_a1"},
      {"A-B", "[A-B]"},             {"a.b", "[a.b]"},         {"x", "x"},
  };
  for (auto [name, expected] : cases) {
    String text = S(name);
    BracketFieldName(text);
    EXPECT_EQ(text, S(expected)) << name;
  }
}

TEST(cxDBFieldNames, KeyNameListsAreSplitAtSemicolonsAndTrimmed) {
  struct TNamesCase {
    const char* names;
    int count;
    bool multiple;
  };
  // A semicolon at the end starts no further name: "A;" counts as 1 and is not multiple, while the
  // empty list counts as 0.
  const TNamesCase cases[] = {{"A;B", 2, true}, {"A", 1, false}, {"", 0, false},
                              {" A ; B ;C", 3, true}, {"A;", 1, false}};
  for (const TNamesCase& c : cases) {
    EXPECT_EQ(GetFieldNameCount(S(c.names)), c.count) << c.names;
    EXPECT_EQ(HasMultipleFieldNames(S(c.names)), c.multiple) << c.names;
  }
  TStringList list;
  // The leftover entry shows that GetFieldNames replaces the list's contents: if it appended, the
  // count would be 3 instead of 2.
  list.Add(u"stale");
  GetFieldNames(S(" ID ; NAME "), &list);
  ASSERT_EQ(list.Count(), 2);
  EXPECT_EQ(list.Strings(0), S("ID"));
  EXPECT_EQ(list.Strings(1), S("NAME"));
}

// A dataset of one row with a field of each kind the routines tell apart.
struct TDbRoutinesData {
  TDbRoutinesData() {
    data = new TMemoryDataSet(&owner);
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"Last Name", ftWideString, 20);
    data->AddFieldDef(u"PRICE", ftFloat);
    data->AddFieldDef(u"BORN", ftDateTime);
    data->AddFieldDef(u"OK", ftBoolean);
    data->AddFieldDef(u"NOTE", ftMemo);
    data->AddFieldDef(u"RAW", ftBlob);
    data->AddFieldDef(u"AMOUNT", ftBCD);
    // Values follow the order of the AddFieldDef calls, so BORN, NOTE, RAW and AMOUNT are blank; a
    // field added above needs its value at the same position here.
    data->AddRow({Variant(1), Wide("x"), Variant(1.5), Null(), Variant(true), Null(), Null(), Null()});
    data->Open();
  }
  TField* Field(const char* AName) { return data->FieldByName(S(AName)); }
  TComponent owner{nullptr};
  TMemoryDataSet* data;
};

TEST(cxDBFieldNames, FilterNameIsTheOriginOrTheBracketedName) {
  TDbRoutinesData d;
  EXPECT_EQ(GetFilterFieldName(nullptr), String());
  EXPECT_EQ(GetFilterFieldName(d.Field("ID")), S("ID"));
  EXPECT_EQ(GetFilterFieldName(d.Field("Last Name")), S("[Last Name]"));
  // An origin is taken as it stands, dot included, though BracketFieldName would put a name such
  // as "a.b" in brackets.
  d.Field("Last Name")->SetOrigin(u"PEOPLE.FAMILY");
  EXPECT_EQ(GetFilterFieldName(d.Field("Last Name")), S("PEOPLE.FAMILY"));
}

TEST(cxDBFieldValues, OneFieldPlainSeveralAsAnArray) {
  TDbRoutinesData d;
  Variant value;
  GetFieldValues(d.data, {}, value);
  EXPECT_TRUE(VarIsNull(value));
  GetFieldValues(d.data, {d.Field("ID")}, value);
  EXPECT_FALSE(VarIsArray(value));
  EXPECT_EQ(value, Variant(1));
  GetFieldValues(d.data, {d.Field("ID"), d.Field("Last Name")}, value);
  ASSERT_TRUE(VarIsArray(value));
  EXPECT_EQ(VarArrayHighBound(value, 1) - VarArrayLowBound(value, 1), 1);
  EXPECT_EQ(value.Element(0), Variant(1));
  EXPECT_EQ(VarToStr(value.Element(1)), S("x"));

  d.data->Edit();
  // Array elements are matched to fields by position: 7 goes to ID and "y" to Last Name. A single
  // field takes the plain value, as PRICE does below.
  SetFieldValues(d.data, {d.Field("ID"), d.Field("Last Name")}, VarArrayOf({Variant(7), Wide("y")}));
  SetFieldValues(d.data, {d.Field("PRICE")}, Variant(2.25));
  // With no field to receive it the 99 is dropped, which the ID of 7 read below confirms.
  SetFieldValues(d.data, {}, Variant(99));
  d.data->Post();
  EXPECT_EQ(d.Field("ID")->AsInteger(), 7);
  EXPECT_EQ(d.Field("Last Name")->AsString(), S("y"));
  EXPECT_DOUBLE_EQ(d.Field("PRICE")->AsFloat(), 2.25);
}

TEST(cxDBFieldEditing, RawAndStructuredFieldsNeedASetTextHandler) {
  TDbRoutinesData d;
  EXPECT_TRUE(CanModifyField(d.Field("ID"), false));
  // The second argument decides for a memo without a handler: NOTE may be changed with true and
  // not with false, whereas ID passes even with false.
  EXPECT_TRUE(CanModifyField(d.Field("NOTE"), true));
  EXPECT_FALSE(CanModifyField(d.Field("NOTE"), false));
  EXPECT_FALSE(CanModifyField(d.Field("RAW"), false));
  d.Field("RAW")->OnSetText = [](TField*, const String&) {};
  EXPECT_TRUE(CanModifyField(d.Field("RAW"), false));
  d.Field("ID")->SetReadOnly(true);
  EXPECT_FALSE(CanModifyField(d.Field("ID"), true));
}

TEST(cxDBFieldEditing, DisplayTextKeptByFieldKindAndFormat) {
  TDbRoutinesData d;
  struct TTextCase {
    const char* field;
    bool fallback;
    bool expected;
  };
  // The fallback shows through for OK, which gives true with true and false with false, and NOTE
  // follows it too. ID, Last Name, BORN and AMOUNT give false even when it is true.
  const TTextCase plain[] = {
      {"ID", true, false},    {"Last Name", true, false}, {"PRICE", false, false}, {"BORN", true, false},
      {"OK", true, true},     {"OK", false, false},       {"NOTE", true, true},    {"RAW", false, false},
      {"AMOUNT", true, false},
  };
  for (const TTextCase& c : plain) EXPECT_EQ(NeedsFieldDisplayText(d.Field(c.field), c.fallback), c.expected) << c.field;

  // From here on the fallback is false, so each true must come from the property or handler set
  // just before. The casts rely on the field class that the type given to AddFieldDef creates.
  static_cast<TFloatField*>(d.Field("PRICE"))->SetCurrency(true);
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("PRICE"), false));
  static_cast<TBCDField*>(d.Field("AMOUNT"))->SetCurrency(true);
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("AMOUNT"), false));
  static_cast<TNumericField*>(d.Field("ID"))->SetEditFormat(u"0");
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("ID"), false));
  static_cast<TDateTimeField*>(d.Field("BORN"))->SetDisplayFormat(u"yyyy");
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("BORN"), false));
  d.Field("Last Name")->SetEditMask(u"000;1;_");
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("Last Name"), false));
  d.Field("RAW")->OnGetText = [](TField*, String& AText, bool) { AText = u"blob"; };
  EXPECT_TRUE(NeedsFieldDisplayText(d.Field("RAW"), false));
}

TEST(cxDBFieldEditing, AggregatesKeepTheirTextWhenFormattedOrMoney) {
  TComponent owner(nullptr);
  auto* total = new TAggregateField(&owner);
  total->SetExpression(u"SUM(PRICE)");
  // The fallback is true and the answer still false: an aggregate with neither currency nor a
  // format does not take the fallback.
  EXPECT_FALSE(NeedsFieldDisplayText(total, true));
  total->SetCurrency(true);
  EXPECT_TRUE(NeedsFieldDisplayText(total, false));
  total->SetCurrency(false);
  total->SetDisplayFormat(u"0.00");
  EXPECT_TRUE(NeedsFieldDisplayText(total, false));
}

TEST(cxDBAdapterRegistry, MostSpecificRegisteredClassInEitherRegistrationOrder) {
  // Both orders must give the same answers; a list that merely appended would hold the middle
  // class first in the second pass.
  for (bool baseFirst : {true, false}) {
    TcxDBAdapterList list;
    if (baseFirst) {
      list.RegisterAdapter(TChkDc1BaseSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
      list.RegisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
    } else {
      list.RegisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
      list.RegisterAdapter(TChkDc1BaseSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
    }
    ASSERT_EQ(list.Count(), 2);
    // The ancestor stands at index 0 in both passes, so the position follows inheritance and not
    // the order of registration.
    EXPECT_EQ(list.Items(0)->DataSetClass(), TChkDc1BaseSet::StaticClass()) << baseFirst;
    int index = -1;
    ASSERT_TRUE(list.FindAdapter(TChkDc1LeafSet::StaticClass(), index)) << baseFirst;
    EXPECT_EQ(list.Items(index)->ClassType(), TChkDc1AdapterA::StaticClass()) << baseFirst;
    ASSERT_TRUE(list.FindAdapter(TChkDc1BaseSet::StaticClass(), index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), TChkDc1BaseSet::StaticClass());
    // The search accepts the class itself or an ancestor of it. TMemoryDataSet is the parent of a
    // registered class, which is no match.
    EXPECT_FALSE(list.FindAdapter(TMemoryDataSet::StaticClass(), index));

    // Only the exact adapter class of that dataset class goes.
    list.UnregisterAdapter(TChkDc1MiddleSet::StaticClass(), TcxDBFilterOperatorAdapter::StaticClass());
    EXPECT_EQ(list.Count(), 2);
    list.UnregisterAdapter(TChkDc1MiddleSet::StaticClass(), TChkDc1AdapterA::StaticClass());
    ASSERT_EQ(list.Count(), 1);
    ASSERT_TRUE(list.FindAdapter(TChkDc1LeafSet::StaticClass(), index));
    EXPECT_EQ(list.Items(index)->DataSetClass(), TChkDc1BaseSet::StaticClass());
  }
}

// A dataset controller over a dataset of the given class, filtered on a blank NAME.
template <class DataSetClass>
String dbFieldRoutinesNullFilterText(TcxFilterOperatorKind AKind) {
  // Declared first and so destroyed last: the source and the dataset it owns live until the
  // controller is gone.
  TComponent owner(nullptr);
  auto* data = new DataSetClass(&owner);
  data->AddFieldDef(u"ID", ftInteger);
  data->AddFieldDef(u"NAME", ftWideString, 20);
  data->AddRow({Variant(1), Null()});
  data->AddRow({Variant(2), Wide("b")});
  auto* source = new TDataSource(&owner);
  source->SetDataSet(data);
  auto dc = cxCreateDataController<TTestDBController>(nullptr);
  dc->AddColumn("ID");
  int name = dc->AddColumn("NAME");
  dc->SetKeyFieldNames(u"ID");
  dc->SetDataSource(source);
  data->Open();
  TcxDataFilterCriteria* filter = dc->Filter();
  // Record 1 has the blank NAME and record 2 has "b", so an equal kind keeps record 1 and a
  // not-equal kind record 2; the row count is 1 either way.
  filter->AddItem(nullptr, dc->GetItem(name), AKind, Null(), String());
  filter->SetActive(true);
  String text = filter->FilterText();
  // The records the filter keeps are the same whichever words it is written with.
  EXPECT_EQ(dc->GetRowCount(), 1);
  // The controller goes before owner takes down the source and the dataset it is bound to; the
  // text is already held in a local.
  dc.reset();
  return text;
}

TEST(cxDBQueryNulls, QueryDatasetsWriteIsNullOthersEqualsNull) {
  EXPECT_EQ(dbFieldRoutinesNullFilterText<TChkDc1Subquery>(foEqual), S("(NAME IS NULL)"));
  EXPECT_EQ(dbFieldRoutinesNullFilterText<TChkDc1Subquery>(foNotEqual), S("(NAME IS NOT NULL)"));
  // With a null value there is no pattern to match, so foLike is written like foEqual and, below,
  // foNotLike as an inequality.
  EXPECT_EQ(dbFieldRoutinesNullFilterText<TChkDc1Subquery>(foLike), S("(NAME IS NULL)"));
  EXPECT_EQ(dbFieldRoutinesNullFilterText<TMemoryDataSet>(foEqual), S("(NAME = NULL)"));
  EXPECT_EQ(dbFieldRoutinesNullFilterText<TMemoryDataSet>(foNotLike), S("(NAME <> NULL)"));
}

TEST(cxDBQueryNulls, TheRegistryServesEveryDatasetAndNoneWithout) {
  EXPECT_EQ(GetFilterOperatorAdapter(nullptr), nullptr);
  TComponent owner(nullptr);
  // The test registers no adapter for this class and its name lacks "query", yet an adapter is
  // returned, while a null dataset gets nullptr.
  auto* data = new TChkDc1LeafSet(&owner);
  EXPECT_NE(GetFilterOperatorAdapter(data), nullptr);
}

}  // namespace dbFieldRoutines

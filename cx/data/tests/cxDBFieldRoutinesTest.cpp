// What the dataset binding asks of dataset fields (may an editor change it, must its display text be
// kept, its values as one variant, lists of names) and the registry of adapters by dataset class.
#include <gtest/gtest.h>

#include <memory>

#include "cx/data/cxDB.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Checks the field helpers and the operator adapters directly on datasets, with no data controller
// in between. The tests take their fields from DfrData, which opens a one-row dataset; each test
// builds its own, so handlers, masks and formats set on a field do not reach the next test. This
// class adds only a name with "query" in lower case to TMemoryDataSet. The last test sets it
// against a plain TMemoryDataSet to show that the null operators are exchanged for SQL ones by the
// class of the dataset.
class TDfrSubqueryData : public TMemoryDataSet {
  TRENVIK_CLASS(TDfrSubqueryData, TMemoryDataSet);

 public:
  using TMemoryDataSet::TMemoryDataSet;
};

}  // namespace

TRENVIK_IMPLEMENT_CLASS(TDfrSubqueryData)

namespace {

// One open dataset with a field of each kind the routines tell apart.
struct DfrData {
  // A dataset passed in should still be closed and without these fields, since they are defined
  // here before Open, and it stays with the owner its creator gave it. Otherwise one is made under
  // the member owner, which is declared before data and so exists when its address is taken.
  explicit DfrData(TMemoryDataSet* AData = nullptr) : data(AData ? AData : new TMemoryDataSet(&owner)) {
    data->AddFieldDef(u"ID", ftInteger);
    data->AddFieldDef(u"NAME", ftString, 20);
    data->AddFieldDef(u"NOTE", ftMemo);
    data->AddFieldDef(u"PHOTO", ftBlob);
    data->AddFieldDef(u"ACTIVE", ftBoolean);
    data->AddFieldDef(u"SALARY", ftFloat);
    data->AddFieldDef(u"RATE", ftBCD);
    data->AddFieldDef(u"BORN", ftDateTime);
    data->AddFieldDef(u"BIG", ftLargeint);
    data->AddRow({1, S("Anna"), S("n"), Null(), true, 10.5, 1.25, 45000.0, static_cast<Int64>(7)});
    data->Open();
  }
  TField* F(const char* AName) { return data->FieldByName(Utf8ToString(AName)); }
  TComponent owner{nullptr};
  TMemoryDataSet* data;
};

}  // namespace

TEST(cxDBFieldRoutines, WhichFieldsAnEditorMayChange) {
  DfrData d;
  EXPECT_TRUE(CanModifyField(d.F("ID"), false));
  EXPECT_TRUE(CanModifyField(d.F("NAME"), false));
  EXPECT_TRUE(CanModifyField(d.F("ACTIVE"), false));
  // Each raw field goes through three steps: refused with false, allowed with true, then allowed
  // with false once a set-text handler is assigned.
  for (const char* raw : {"NOTE", "PHOTO"}) {
    SCOPED_TRACE(raw);
    EXPECT_FALSE(CanModifyField(d.F(raw), false));
    EXPECT_TRUE(CanModifyField(d.F(raw), true));
    d.F(raw)->OnSetText = [](TField*, const String&) {};
    EXPECT_TRUE(CanModifyField(d.F(raw), false));
  }
  d.F("NAME")->SetReadOnly(true);
  EXPECT_FALSE(CanModifyField(d.F("NAME"), false));
  EXPECT_FALSE(CanModifyField(d.F("NAME"), true));
}

TEST(cxDBFieldRoutines, WhichFieldsKeepTheirDisplayTexts) {
  DfrData d;
  // NOTE and ACTIVE appear with both defaults and follow them; ID, NAME, SALARY, BORN and BIG stay
  // false although their default is true.
  struct Case {
    const char* field;
    bool byDefault;
    bool needs;
  } plain[] = {
      {"ID", true, false},     {"NAME", true, false},   {"NOTE", true, true},  {"NOTE", false, false},
      {"PHOTO", true, true},   {"ACTIVE", true, true},  {"ACTIVE", false, false}, {"SALARY", true, false},
      {"RATE", false, false},  {"BORN", true, false},   {"BIG", true, false},
  };
  for (const Case& c : plain)
    EXPECT_EQ(NeedsFieldDisplayText(d.F(c.field), c.byDefault), c.needs) << c.field << " default " << c.byDefault;

  // A display format on ID and an edit format on BIG each suffice alone. The checks below pass
  // false as the default, so a true can come only from these settings.
  static_cast<TNumericField*>(d.F("ID"))->SetDisplayFormat(u"0000");
  static_cast<TNumericField*>(d.F("BIG"))->SetEditFormat(u"0");
  static_cast<TFloatField*>(d.F("SALARY"))->SetCurrency(true);
  static_cast<TBCDField*>(d.F("RATE"))->SetCurrency(true);
  static_cast<TDateTimeField*>(d.F("BORN"))->SetDisplayFormat(u"dd.mm.yyyy");
  d.F("NAME")->SetEditMask(u"LLLL;0;_");
  d.F("ACTIVE")->OnGetText = [](TField*, String& AText, bool) { AText = u"yes"; };
  for (const char* formatted : {"ID", "BIG", "SALARY", "RATE", "BORN", "NAME"})
    EXPECT_TRUE(NeedsFieldDisplayText(d.F(formatted), false)) << formatted;
  EXPECT_TRUE(NeedsFieldDisplayText(d.F("ACTIVE"), false));  // a get-text handler wins over the default
}

TEST(cxDBFieldRoutines, ValuesOfSeveralFieldsAsOneVariantBothWays) {
  DfrData d;
  Variant v;
  GetFieldValues(d.data, {}, v);
  EXPECT_TRUE(VarIsNull(v));
  d.data->Edit();
  SetFieldValues(d.data, {d.F("ID"), d.F("NAME")}, VarArrayOf({5, S("Vera")}));
  SetFieldValues(d.data, {d.F("SALARY")}, 99.5);
  SetFieldValues(d.data, {}, 1);  // nothing to set
  d.data->Post();
  // The fields are read in the reverse of the order they were written: element 0 is now NAME and
  // element 1 is ID, so positions follow the list passed in, not the dataset.
  GetFieldValues(d.data, {d.F("NAME"), d.F("ID")}, v);
  ASSERT_TRUE(VarIsArray(v));
  EXPECT_EQ(v.Element(0).AsString(), u"Vera");
  EXPECT_EQ(v.Element(1).AsInteger(), 5);
  GetFieldValues(d.data, {d.F("SALARY")}, v);
  EXPECT_FALSE(VarIsArray(v));
  EXPECT_EQ(v.AsDouble(), 99.5);
}

TEST(cxDBFieldRoutines, NamesOutsideLatinIdentifiersAreBracketed) {
  // Letters outside the Latin alphabet do not count as identifier characters, so a Cyrillic name
  // is bracketed, and an empty name becomes "[]" instead of staying empty.
  const struct {
    const char* name;
    const char* expected;
  } cases[] = {{"Фамилия", "[Фамилия]"}, {"A-B", "[A-B]"}, {"", "[]"}, {"x_9", "x_9"}};
  for (const auto& c : cases) {
    String name = Utf8ToString(c.name);
    BracketFieldName(name);
    EXPECT_EQ(name, Utf8ToString(c.expected)) << c.name;
  }
  EXPECT_FALSE(HasMultipleFieldNames(u"A;"));
  EXPECT_TRUE(HasMultipleFieldNames(u"A; B"));
  EXPECT_EQ(GetFieldNameCount(u"A; B ;C"), 3);
}

TEST(cxDBFieldRoutines, NullOperatorsOfQueriesWhateverTheCaseOfTheClassName) {
  EXPECT_EQ(GetFilterOperatorAdapter(nullptr), nullptr);
  TComponent owner(nullptr);
  DfrData query(new TDfrSubqueryData(&owner));
  DfrData table;
  TcxDBFilterOperatorAdapter* adapter = GetFilterOperatorAdapter(query.data);
  ASSERT_NE(adapter, nullptr);
  struct Case {
    TDataSet* data;
    TClass given, wanted;
  } cases[] = {
      {query.data, TcxFilterNullOperator::StaticClass(), TcxFilterSQLNullOperator::StaticClass()},
      {query.data, TcxFilterNotNullOperator::StaticClass(), TcxFilterSQLNotNullOperator::StaticClass()},
      {query.data, TcxFilterEqualOperator::StaticClass(), TcxFilterEqualOperator::StaticClass()},
      {table.data, TcxFilterNullOperator::StaticClass(), TcxFilterNullOperator::StaticClass()},
      {table.data, TcxFilterNotNullOperator::StaticClass(), TcxFilterNotNullOperator::StaticClass()},
  };
  for (const Case& c : cases) {
    // PrepareOperatorClass may replace the class through its reference argument, so it works on a
    // copy and c.given stays for the message. For the query dataset TcxFilterNullOperator becomes
    // TcxFilterSQLNullOperator, while TcxFilterEqualOperator comes back unchanged.
    TClass operatorClass = c.given;
    GetFilterOperatorAdapter(c.data)->PrepareOperatorClass(nullptr, c.data, operatorClass);
    EXPECT_EQ(operatorClass, c.wanted) << StringToUtf8(c.data->ClassName()) << " "
                                       << StringToUtf8(c.given->ClassName());
  }
}

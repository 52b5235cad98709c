// The defaults an editor bound to a dataset field takes from that field: each answer by field type and
// class, the field-less answers of an unbound provider or a closed dataset, and the binding surviving
// the field's destruction.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "cx/editors-ext/cxDBEdit.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace field_defaults_answers {

// A closed memory dataset with one persistent field of class T per test.
class FieldDefaults : public ::testing::Test {
 protected:
  // The data set starts closed and without fields; each test adds its fields first and opens it
  // afterwards.
  void SetUp() override { ds_ = std::make_unique<TMemoryDataSet>(nullptr); }

  // Registers a field definition and creates the matching persistent field of class T, which must
  // happen while the data set is closed. Name and size are set before the field joins the data
  // set. A size of 0 means the type takes none, and SetSize is then skipped. The data set is the
  // field's owner, but a test may still delete the field itself.
  template <class T>
  T* AddField(const String& AName, TFieldType AType, int ASize = 0) {
    ds_->AddFieldDef(AName, AType, ASize);
    auto* f = new T(ds_.get());
    f->SetFieldName(AName);
    if (ASize) f->SetSize(ASize);
    f->SetDataSet(ds_.get());
    return f;
  }

  // The full set of answers for a provider that has no usable field, shared by the unbound, closed
  // and freed-field tests. They are the restrictive ones: read-only, not modifiable and no
  // character accepted.
  static void ExpectFieldLess(TcxCustomDBEditDefaultValuesProvider& p) {
    // The string arguments start as "x", so an empty result proves that the provider cleared them
    // and did not merely leave them alone.
    String s = u"x";
    EXPECT_EQ(p.DefaultAlignment(), taLeftJustify);
    EXPECT_EQ(p.DefaultBlobKind(), 0);
    EXPECT_FALSE(p.DefaultCanModify());
    p.DefaultDisplayFormat(s);
    EXPECT_TRUE(s.empty());
    s = u"x";
    p.DefaultEditMask(s);
    EXPECT_TRUE(s.empty());
    EXPECT_FALSE(p.DefaultIsFloatValue());
    EXPECT_EQ(p.DefaultMaxLength(), 0);
    EXPECT_EQ(p.DefaultMaxValue(), 0);
    EXPECT_EQ(p.DefaultMinValue(), 0);
    EXPECT_TRUE(p.DefaultReadOnly());
    EXPECT_FALSE(p.DefaultRequired());
    EXPECT_FALSE(p.IsDisplayFormatDefined(true));
    EXPECT_FALSE(p.IsValidChar(u'1'));
  }

  std::unique_ptr<TMemoryDataSet> ds_;
};

}  // namespace field_defaults_answers

using namespace field_defaults_answers;

TEST_F(FieldDefaults, UnboundAndClosedAnswerWithoutAField) {
  TcxCustomDBEditDefaultValuesProvider unbound(nullptr);
  ExpectFieldLess(unbound);

  auto* f = AddField<TIntegerField>(u"N", ftInteger);
  // These settings differ from the field-less answers, for example centred against left-justified
  // and a maximum of 9 against 0, so the checks before and after opening cannot both pass by
  // accident.
  f->SetAlignment(taCenter);
  f->SetReadOnly(false);
  f->SetRequired(true);
  f->SetEditMask(u"999");
  f->SetValidChars(TFieldChars::Of(u"0123456789"));
  f->SetMaxValue(9);
  TcxCustomDBEditDefaultValuesProvider p(nullptr);
  // Binding to a field of a closed data set is allowed; the provider keeps the field but answers
  // as if it had none.
  p.SetField(f);
  ExpectFieldLess(p);
  // Opening shows the field's own settings with no notification in between.
  ds_->Open();
  EXPECT_EQ(p.DefaultAlignment(), taCenter);
  EXPECT_TRUE(p.DefaultRequired());
  EXPECT_FALSE(p.DefaultReadOnly());
  EXPECT_TRUE(p.DefaultCanModify());
  // The field accepts digits only, so 7 passes and a letter does not. While the data set was
  // closed even a digit was refused.
  EXPECT_TRUE(p.IsValidChar(u'7'));
  EXPECT_FALSE(p.IsValidChar(u'a'));
  EXPECT_EQ(p.DefaultMaxValue(), 9);
  String mask;
  p.DefaultEditMask(mask);
  EXPECT_EQ(mask, u"999");
  // Closing takes the answers back to the field-less ones without another SetField, so they depend
  // on the data set's state at the time of the call.
  ds_->Close();
  ExpectFieldLess(p);
}

TEST_F(FieldDefaults, LengthBlobKindAndFloatingByDataType) {
  struct Row {
    const char* Name;
    TField* Field;
    int MaxLength;
    int BlobKind;
    bool Float;
  };
  // Built outside the table because it needs the extra SetFixedChar call. Its size is 10 like the
  // other strings', yet the expected maximum length is 0: a fixed-width field sets no limit on
  // typing.
  auto* fixed = AddField<TStringField>(u"FIXED", ftFixedChar, 10);
  fixed->SetFixedChar(true);
  // The initialisers themselves add the fields, so this table has to be built before the data set
  // is opened. Only the memo and graphic fields have a blob kind other than 0; the plain blob
  // field shares 0 with the fields that are no blobs.
  const Row rows[] = {
      {"string", AddField<TStringField>(u"S", ftString, 10), 10, 0, false},
      {"wide string", AddField<TWideStringField>(u"W", ftWideString, 10), 10, 0, false},
      {"fixed char", fixed, 0, 0, false},
      {"float", AddField<TFloatField>(u"F", ftFloat), 0, 0, true},
      {"currency", AddField<TCurrencyField>(u"C", ftCurrency), 0, 0, true},
      {"bcd", AddField<TBCDField>(u"B", ftBCD), 0, 0, true},
      {"fmt bcd", AddField<TFMTBCDField>(u"FB", ftFMTBcd), 0, 0, false},
      {"integer", AddField<TIntegerField>(u"I", ftInteger), 0, 0, false},
      {"memo", AddField<TMemoField>(u"M", ftMemo), 0, 3, false},
      {"graphic", AddField<TGraphicField>(u"G", ftGraphic), 0, 2, false},
      {"blob", AddField<TBlobField>(u"BL", ftBlob), 0, 0, false},
  };
  ds_->Open();
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // A fresh provider for each row keeps an answer from depending on the field bound before it.
    TcxCustomDBEditDefaultValuesProvider p(nullptr);
    p.SetField(r.Field);
    EXPECT_EQ(p.DefaultMaxLength(), r.MaxLength);
    EXPECT_EQ(p.DefaultBlobKind(), r.BlobKind);
    EXPECT_EQ(p.DefaultIsFloatValue(), r.Float);
  }
}

TEST_F(FieldDefaults, LimitsByFieldClass) {
  auto* i = AddField<TIntegerField>(u"I", ftInteger);
  i->SetMinValue(-5);
  i->SetMaxValue(70000);
  auto* f = AddField<TFloatField>(u"F", ftFloat);
  // Precision counts significant digits, not decimals: with 3 of them 1.23456 becomes 1.23 and
  // -0.98765 becomes -0.988, as the table below expects.
  f->SetPrecision(3);
  f->SetMaxValue(1.23456);
  f->SetMinValue(-0.98765);
  auto* b = AddField<TBCDField>(u"B", ftBCD);
  b->SetMaxValue(Currency(12.5));
  // Currency holds four decimals, so -0.0001 is its smallest step below zero and must come through
  // unrounded.
  b->SetMinValue(Currency(-0.0001));
  auto* fb = AddField<TFMTBCDField>(u"FB", ftFMTBcd);
  // Limits are set on this field, yet the provider is expected to report 0 for both, the same as
  // for the large integer field that has none set.
  fb->SetMaxValue(99);
  fb->SetMinValue(-99);
  auto* l = AddField<TLargeintField>(u"L", ftLargeint);
  ds_->Open();
  struct Row {
    const char* Name;
    TField* Field;
    double Min;
    double Max;
  };
  const Row rows[] = {
      {"integer", i, -5, 70000},
      {"float rounded to its precision", f, -0.988, 1.23},
      {"bcd", b, -0.0001, 12.5},
      {"fmt bcd has none", fb, 0, 0},
      {"large integer has none", l, 0, 0},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TcxCustomDBEditDefaultValuesProvider p(nullptr);
    p.SetField(r.Field);
    EXPECT_DOUBLE_EQ(p.DefaultMinValue(), r.Min);
    EXPECT_DOUBLE_EQ(p.DefaultMaxValue(), r.Max);
  }
}

TEST_F(FieldDefaults, DisplayFormatDefinedByClassCurrencyAndHandler) {
  // A field marked as currency has no format string of its own, so it counts as formatted only
  // when the caller passes true to IsDisplayFormatDefined.
  auto* money = AddField<TFloatField>(u"MONEY", ftFloat);
  money->SetCurrency(true);
  auto* fbMoney = AddField<TFMTBCDField>(u"FBMONEY", ftFMTBcd);
  fbMoney->SetCurrency(true);
  auto* plainFloat = AddField<TFloatField>(u"PLAIN", ftFloat);
  auto* formattedInt = AddField<TIntegerField>(u"FI", ftInteger);
  formattedInt->SetDisplayFormat(u"0.00");
  auto* date = AddField<TDateTimeField>(u"D", ftDateTime);
  auto* formattedDate = AddField<TDateTimeField>(u"FD", ftDateTime);
  formattedDate->SetDisplayFormat(u"yyyy");
  auto* text = AddField<TStringField>(u"T", ftString, 5);
  auto* handled = AddField<TStringField>(u"H", ftString, 5);
  // A handler that supplies the text counts as a display format whatever the argument, even on a
  // string field.
  handled->OnGetText = [](TField*, String& Text, bool) { Text = u"h"; };
  ds_->Open();
  struct Row {
    const char* Name;
    TField* Field;
    bool WithCurrency;
    bool WithoutCurrency;
  };
  const Row rows[] = {
      {"currency float", money, true, false},  {"currency fmt bcd", fbMoney, true, false},
      {"plain float", plainFloat, false, false}, {"integer with a format", formattedInt, true, true},
      {"date", date, false, false},              {"date with a format", formattedDate, true, true},
      {"string", text, false, false},            {"string with a text handler", handled, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    TcxCustomDBEditDefaultValuesProvider p(nullptr);
    p.SetField(r.Field);
    EXPECT_EQ(p.IsDisplayFormatDefined(true), r.WithCurrency);
    EXPECT_EQ(p.IsDisplayFormatDefined(false), r.WithoutCurrency);
  }
  // Only numeric fields lend their display format.
  TcxCustomDBEditDefaultValuesProvider p(nullptr);
  String format;
  // One provider is rebound from field to field here. The date field does have the format "yyyy",
  // but it is not handed out, while the integer field's "0.00" is.
  p.SetField(formattedDate);
  p.DefaultDisplayFormat(format);
  EXPECT_TRUE(format.empty());
  p.SetField(formattedInt);
  p.DefaultDisplayFormat(format);
  EXPECT_EQ(format, u"0.00");
}

// With an open data set, the field's own read-only flag is enough to turn both answers.
TEST_F(FieldDefaults, ReadOnlyFieldCannotBeModified) {
  auto* f = AddField<TIntegerField>(u"N", ftInteger);
  f->SetReadOnly(true);
  ds_->Open();
  TcxCustomDBEditDefaultValuesProvider p(nullptr);
  p.SetField(f);
  EXPECT_TRUE(p.DefaultReadOnly());
  EXPECT_FALSE(p.DefaultCanModify());
}

TEST_F(FieldDefaults, FreedFieldLeavesTheProviderUnboundAndRebindingWatchesTheNewFieldOnly) {
  auto* first = AddField<TIntegerField>(u"A", ftInteger);
  auto* second = AddField<TIntegerField>(u"B", ftInteger);
  auto* third = AddField<TIntegerField>(u"C", ftInteger);
  ds_->Open();
  TcxCustomDBEditDefaultValuesProvider p(nullptr);
  p.SetField(first);
  p.SetField(first);  // no second subscription
  // The data set is closed before a field is deleted from it.
  ds_->Close();
  delete first;
  // The provider learns of the deletion from the field itself and drops its pointer; nobody calls
  // SetField(nullptr).
  EXPECT_EQ(p.Field(), nullptr);
  ExpectFieldLess(p);
  p.SetField(second);
  p.SetField(third);
  delete second;  // no longer watched
  // Deleting the second field must not clear the binding, which has moved on to the third.
  // Deleting the third then does.
  EXPECT_EQ(p.Field(), third);
  delete third;
  EXPECT_EQ(p.Field(), nullptr);
}

// The reverse order of destruction: the provider goes first, so it has to withdraw from the
// field's notifications when it is destroyed.
TEST_F(FieldDefaults, ProviderFreedBeforeItsFieldLeavesTheFieldUsable) {
  auto* f = AddField<TIntegerField>(u"A", ftInteger);
  {
    TcxCustomDBEditDefaultValuesProvider p(nullptr);
    p.SetField(f);
  }
  ds_->Open();
  ds_->Close();
  delete f;  // no call into the freed provider
  // A deleted field also leaves the data set, so looking it up by name finds nothing.
  EXPECT_EQ(ds_->FindField(u"A"), nullptr);
}

TEST_F(FieldDefaults, LookupFieldIsWritableWhenAllItsKeyFieldsAre) {
  TMemoryDataSet list(nullptr);
  list.AddFieldDef(u"ID", ftInteger);
  list.AddFieldDef(u"ID2", ftInteger);
  list.AddFieldDef(u"NAME", ftString, 10);
  list.Open();
  AddField<TIntegerField>(u"K1", ftInteger);
  auto* k2 = AddField<TIntegerField>(u"K2", ftInteger);
  struct Row {
    const char* Name;
    const char16_t* KeyFields;
    bool K2ReadOnly;
    bool CanModify;
  };
  // One read-only key is enough to make the lookup field unmodifiable, although K1 stays writable.
  // Without key fields there is nothing to write the choice to, and the answer is no as well.
  const Row rows[] = {
      {"two writable keys", u"K1;K2", false, true},
      {"one read-only key", u"K1;K2", true, false},
      {"no keys", u"", false, false},
  };
  int n = 0;
  for (const Row& r : rows) {
    SCOPED_TRACE(r.Name);
    // A field can be added only while the data set is closed, and the previous row left it open.
    ds_->Close();
    // Lookup fields of earlier rows stay in the data set, so each row needs its own name: LK0,
    // LK1, LK2.
    const String name = u"LK" + IntToStr(n++);
    auto* lk = new TStringField(ds_.get());
    lk->SetFieldName(name);
    lk->SetSize(10);
    lk->SetFieldKind(fkLookup);
    lk->SetKeyFields(r.KeyFields);
    lk->SetLookupDataSet(&list);
    // Lookup keys pair with the key fields by position, K1 with ID and K2 with ID2, so both lists
    // are empty together.
    lk->SetLookupKeyFields(String(r.KeyFields).empty() ? u"" : u"ID;ID2");
    lk->SetLookupResultField(u"NAME");
    lk->SetDataSet(ds_.get());
    // All rows share K2, so each sets the flag anew. The last row makes it writable again, which
    // leaves the missing keys as the sole reason for its answer.
    k2->SetReadOnly(r.K2ReadOnly);
    ds_->Open();
    TcxCustomDBEditDefaultValuesProvider p(nullptr);
    p.SetField(lk);
    EXPECT_EQ(p.DefaultCanModify(), r.CanModify);
  }
}

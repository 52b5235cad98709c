// The answers an editor bound to a dataset field gets from the field: alignment, limits, lengths,
// formats, read-only state; and the field-less answers when the field is gone or its data closed.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxDBEdit.h"
#include "platform/data/FieldDefs.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Checks what a default-values provider reports for the dataset field it is bound to, by setting
// properties on the field and reading the provider back. The fixture builds a closed in-memory
// dataset with one field per tested kind, and an unbound provider; a test opens the data, binds a
// field with SetField and compares the answers. ExpectFieldLessAnswers holds the defaults that
// must come back whenever no field is bound or its data is closed. The lookup case builds its own
// two datasets, because it needs key fields and a list to look in.
class LookupProviderAnswersTest : public ::testing::Test {
 protected:
  // The definitions come first because each field is then created from the definition found by its
  // name. The dataset stays closed, so a test chooses when the data opens.
  void SetUp() override {
    data = std::make_unique<TMemoryDataSet>(nullptr);
    data->AddFieldDef(u"FC", ftFixedChar, 10);
    data->AddFieldDef(u"WS", ftWideString, 10);
    data->AddFieldDef(u"S", ftString, 12);
    data->AddFieldDef(u"F", ftFloat);
    data->AddFieldDef(u"B", ftBCD, 4);
    data->AddFieldDef(u"FB", ftFMTBcd, 4);
    data->AddFieldDef(u"I", ftInteger);
    data->AddFieldDef(u"K2", ftInteger);
    data->AddFieldDef(u"M", ftMemo);
    for (const char16_t* name : {u"FC", u"WS", u"S", u"F", u"B", u"FB", u"I", u"K2", u"M"})
      data->FieldDefs()->Find(name)->CreateField(&owner, data.get());
    provider = std::make_unique<TcxCustomDBEditDefaultValuesProvider>(nullptr);
  }
  TField* F(const char16_t* AName) { return data->FieldByName(AName); }

  // Members are destroyed in reverse order: the provider first, then the dataset, and owner last,
  // with the fields still left to it.
  TComponent owner{nullptr};
  std::unique_ptr<TMemoryDataSet> data;
  std::unique_ptr<TcxCustomDBEditDefaultValuesProvider> provider;
};

// The strings start as "x" so that a call which leaves its argument untouched fails: the provider
// has to clear them.
void ExpectFieldLessAnswers(TcxCustomDBEditDefaultValuesProvider* p) {
  EXPECT_EQ(p->DefaultAlignment(), taLeftJustify);
  EXPECT_EQ(p->DefaultBlobKind(), 0);
  EXPECT_FALSE(p->DefaultCanModify());
  String text = u"x";
  p->DefaultDisplayFormat(text);
  EXPECT_EQ(text, u"");
  text = u"x";
  p->DefaultEditMask(text);
  EXPECT_EQ(text, u"");
  EXPECT_FALSE(p->DefaultIsFloatValue());
  EXPECT_EQ(p->DefaultMaxLength(), 0);
  EXPECT_EQ(p->DefaultMaxValue(), 0);
  EXPECT_EQ(p->DefaultMinValue(), 0);
  EXPECT_TRUE(p->DefaultReadOnly());
  EXPECT_FALSE(p->DefaultRequired());
  EXPECT_FALSE(p->IsDisplayFormatDefined(true));
  EXPECT_FALSE(p->IsValidChar(u'1'));
  EXPECT_FALSE(p->IsValidChar(u'a'));
}

}  // namespace

TEST_F(LookupProviderAnswersTest, ClosedDatasetAnswersAsNoFieldThenTheFieldOnceOpen) {
  ExpectFieldLessAnswers(provider.get());
  TField* i = F(u"I");
  i->SetAlignment(taCenter);
  i->SetRequired(true);
  i->SetEditMask(u"999;0;_");
  static_cast<TIntegerField*>(i)->SetMaxValue(250);
  static_cast<TIntegerField*>(i)->SetMinValue(-7);
  // The field already carries its limits and flags here, yet with the data closed a maximum of 250
  // must still be answered as 0.
  provider->SetField(i);
  ExpectFieldLessAnswers(provider.get());

  data->Open();  // no notification: the next answers read the field
  EXPECT_EQ(provider->DefaultAlignment(), taCenter);
  EXPECT_TRUE(provider->DefaultRequired());
  String mask;
  provider->DefaultEditMask(mask);
  EXPECT_EQ(mask, u"999;0;_");
  EXPECT_EQ(provider->DefaultMaxValue(), 250);
  EXPECT_EQ(provider->DefaultMinValue(), -7);
  EXPECT_FALSE(provider->DefaultReadOnly());
  EXPECT_TRUE(provider->DefaultCanModify());
  EXPECT_TRUE(provider->IsValidChar(u'5'));
  EXPECT_FALSE(provider->IsValidChar(u'z'));

  // Closing is enough to bring the defaults back; the field stays bound and SetField is not called
  // again.
  data->Close();
  ExpectFieldLessAnswers(provider.get());
}

TEST_F(LookupProviderAnswersTest, LengthsLimitsAndFloatKindFollowTheFieldClass) {
  data->Open();
  struct Case {
    const char16_t* name;
    int maxLength;
    bool isFloat;
  };
  // The declared size is not always the answer: FC is defined with 10 but gives no limit, while WS
  // and S give their 10 and 12. FB is a decimal like B, yet only B counts as a float value.
  for (const Case& c : {Case{u"FC", 0, false}, Case{u"WS", 10, false}, Case{u"S", 12, false}, Case{u"F", 0, true},
                        Case{u"B", 0, true}, Case{u"FB", 0, false}, Case{u"I", 0, false}}) {
    // The names are char16_t strings, so a failing case is identified by its data type number
    // instead.
    SCOPED_TRACE(static_cast<int>(F(c.name)->DataType()));
    provider->SetField(F(c.name));
    EXPECT_EQ(provider->DefaultMaxLength(), c.maxLength);
    EXPECT_EQ(provider->DefaultIsFloatValue(), c.isFloat);
  }

  auto* f = static_cast<TFloatField*>(F(u"F"));
  // Precision counts significant digits, not decimals: with 3, 1.23456 is answered as 1.23 and
  // -9.87654 as -9.88.
  f->SetPrecision(3);
  f->SetMaxValue(1.23456);
  f->SetMinValue(-9.87654);
  provider->SetField(f);
  EXPECT_DOUBLE_EQ(provider->DefaultMaxValue(), 1.23);
  EXPECT_DOUBLE_EQ(provider->DefaultMinValue(), -9.88);

  // Decimal limits come back unrounded; -0.0625 uses all four decimals that a Currency holds.
  auto* b = static_cast<TBCDField*>(F(u"B"));
  b->SetMaxValue(Currency(12.5));
  b->SetMinValue(Currency(-0.0625));
  provider->SetField(b);
  EXPECT_DOUBLE_EQ(provider->DefaultMaxValue(), 12.5);
  EXPECT_DOUBLE_EQ(provider->DefaultMinValue(), -0.0625);

  // A wide decimal field gives no limits even where its class keeps some.
  auto* fb = static_cast<TFMTBCDField*>(F(u"FB"));
  fb->SetMaxValue(99);
  fb->SetMinValue(-99);
  provider->SetField(fb);
  EXPECT_EQ(provider->DefaultMaxValue(), 0);
  EXPECT_EQ(provider->DefaultMinValue(), 0);

  provider->SetField(F(u"M"));
  EXPECT_EQ(provider->DefaultBlobKind(), 3);
}

TEST_F(LookupProviderAnswersTest, DisplayFormatDefinedByCurrencyFlagFormatOrTextHandler) {
  data->Open();
  auto* f = static_cast<TFloatField*>(F(u"F"));
  // The currency flag counts as a format only when the argument is true; a display format set on
  // the field, as on the integer field below, counts with either argument.
  f->SetCurrency(true);
  provider->SetField(f);
  EXPECT_TRUE(provider->IsDisplayFormatDefined(true));
  EXPECT_FALSE(provider->IsDisplayFormatDefined(false));

  auto* i = static_cast<TIntegerField*>(F(u"I"));
  provider->SetField(i);
  EXPECT_FALSE(provider->IsDisplayFormatDefined(true));
  i->SetDisplayFormat(u"#,##0");
  EXPECT_TRUE(provider->IsDisplayFormatDefined(true));
  EXPECT_TRUE(provider->IsDisplayFormatDefined(false));
  String format;
  provider->DefaultDisplayFormat(format);
  EXPECT_EQ(format, u"#,##0");

  TField* ws = F(u"WS");
  provider->SetField(ws);
  EXPECT_FALSE(provider->IsDisplayFormatDefined(true));
  // A text handler alone makes the format count as defined, although there is no format string to
  // give: the "x" is cleared. A caller can't take "defined" to mean that a non-empty format
  // follows.
  ws->OnGetText = [](TField*, String& Text, bool) { Text = u"?"; };
  EXPECT_TRUE(provider->IsDisplayFormatDefined(false));
  format = u"x";
  provider->DefaultDisplayFormat(format);
  EXPECT_EQ(format, u"");
}

TEST_F(LookupProviderAnswersTest, ReadOnlyFieldCannotBeModifiedOnAnEditableDataset) {
  data->Open();
  TField* ws = F(u"WS");
  ws->SetReadOnly(true);
  provider->SetField(ws);
  EXPECT_TRUE(provider->DefaultReadOnly());
  EXPECT_FALSE(provider->DefaultCanModify());
}

TEST_F(LookupProviderAnswersTest, FreedFieldLeavesTheProviderUnboundAndANewFieldIsHeard) {
  data->Open();
  TField* ws = F(u"WS");
  provider->SetField(ws);
  provider->SetField(ws);  // the same field again: one subscription only
  ASSERT_EQ(provider->DefaultMaxLength(), 10);
  // The data is closed only while the field is deleted and is open again for the checks, so the
  // defaults then come from the missing field and not from a closed dataset.
  data->Close();
  delete ws;
  EXPECT_EQ(provider->Field(), nullptr);
  data->Open();
  ExpectFieldLessAnswers(provider.get());

  // A second bind, delete and check shows that the provider still hears of a field's end after it
  // has lost one.
  TField* s = F(u"S");
  provider->SetField(s);
  EXPECT_EQ(provider->DefaultMaxLength(), 12);
  data->Close();
  delete s;
  EXPECT_EQ(provider->Field(), nullptr);
}

// A lookup field is editable through the key fields it shows: all of them must be writable.
TEST(LookupProviderLookupFieldTest, LookupFieldCanBeModifiedWhenEveryKeyFieldCan) {
  TComponent owner(nullptr);
  TMemoryDataSet list(nullptr);
  list.AddFieldDef(u"A", ftInteger);
  list.AddFieldDef(u"B", ftInteger);
  list.AddFieldDef(u"NAME", ftWideString, 20);
  list.Open();
  TMemoryDataSet data(nullptr);
  data.AddFieldDef(u"K1", ftInteger);
  data.AddFieldDef(u"K2", ftInteger);
  // Only the key fields come from definitions; the lookup field is put together by hand below,
  // since it stores nothing in the dataset.
  for (const char16_t* name : {u"K1", u"K2"}) data.FieldDefs()->Find(name)->CreateField(&owner, &data);
  auto* look = new TWideStringField(&owner);
  look->SetFieldName(u"LOOK");
  look->SetFieldKind(fkLookup);
  look->SetLookupDataSet(&list);
  // The key lists pair up by position: K1 is looked up in A and K2 in B.
  look->SetLookupKeyFields(u"A;B");
  look->SetLookupResultField(u"NAME");
  look->SetKeyFields(u"K1;K2");
  look->SetDataSet(&data);
  data.Open();

  TcxCustomDBEditDefaultValuesProvider provider(nullptr);
  provider.SetField(look);
  EXPECT_TRUE(provider.DefaultCanModify());

  // One read-only key out of two is enough to refuse the change, and the provider sees it without
  // being bound again.
  data.FieldByName(u"K2")->SetReadOnly(true);
  EXPECT_FALSE(provider.DefaultCanModify());
  data.FieldByName(u"K2")->SetReadOnly(false);

  data.Close();
  // With no key fields, "every key is writable" would hold trivially, so the empty list must be
  // refused on its own.
  look->SetKeyFields(u"");
  data.Open();
  EXPECT_FALSE(provider.DefaultCanModify());
  provider.SetField(nullptr);
}

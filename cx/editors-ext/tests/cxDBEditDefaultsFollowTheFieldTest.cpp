// An editor's defaults from a dataset field: the field-less answers while the field is unbound, its
// dataset closed or the field freed; the field's own settings as soon as its dataset is open; the
// limits, lengths and display formats the field's class defines.

#include <gtest/gtest.h>

#include <memory>

#include "cx/editors-ext/cxDBEdit.h"
#include "platform/data/DB.h"
#include "platform/data/FieldTypes.h"
#include "platform/data/MemoryDataSet.h"

namespace {

// Checks the default values provider against three persistent fields of an in-memory dataset that
// SetUp leaves closed. Each test binds a field with SetField, changes the field or the dataset,
// and asks the provider again, so an answer kept from an earlier state would show up.
// ExpectFieldLess lists the answers for the time when no field can be consulted. The owner frees
// the dataset and the fields, while the provider is held separately and refers to one field at a
// time.
class DBEditDefaultsFollowTheField : public testing::Test {
 protected:
  void SetUp() override {
    owner_ = std::make_unique<TComponent>(nullptr);
    data_ = new TMemoryDataSet(owner_.get());
    data_->AddFieldDef(u"ID", ftInteger);
    data_->AddFieldDef(u"NAME", ftWideString, 10);
    data_->AddFieldDef(u"PRICE", ftFloat);
    id_ = AddField<TIntegerField>(u"ID");
    name_ = AddField<TWideStringField>(u"NAME");
    name_->SetSize(10);
    price_ = AddField<TFloatField>(u"PRICE");
    data_->AddRow({1, Variant(String(u"Kim")), 2.5});
    provider_ = std::make_unique<TcxCustomDBEditDefaultValuesProvider>(nullptr);
  }
  template <class T>
  T* AddField(const char16_t* AName) {
    // The field belongs to the owner, so the pointers kept by the fixture are only references. It
    // gets its name before it joins the dataset, which identifies its fields by name.
    auto* field = new T(owner_.get());
    field->SetFieldName(AName);
    field->SetDataSet(data_);
    return field;
  }
  void ExpectFieldLess() {
    TcxCustomDBEditDefaultValuesProvider& p = *provider_;
    EXPECT_EQ(p.DefaultAlignment(), taLeftJustify);
    EXPECT_EQ(p.DefaultBlobKind(), 0);
    EXPECT_FALSE(p.DefaultCanModify());
    EXPECT_TRUE(p.DefaultReadOnly());
    EXPECT_FALSE(p.DefaultRequired());
    EXPECT_FALSE(p.DefaultIsFloatValue());
    EXPECT_EQ(p.DefaultMaxLength(), 0);
    EXPECT_EQ(p.DefaultMaxValue(), 0.0);
    EXPECT_EQ(p.DefaultMinValue(), 0.0);
    // Both texts start empty, so these checks show that the provider puts nothing into them.
    String format, mask;
    p.DefaultDisplayFormat(format);
    p.DefaultEditMask(mask);
    EXPECT_TRUE(format.empty());
    EXPECT_TRUE(mask.empty());
    EXPECT_FALSE(p.IsDisplayFormatDefined(true));
    EXPECT_FALSE(p.IsValidChar(u'1'));
    EXPECT_FALSE(p.IsValidChar(u'a'));
  }

  std::unique_ptr<TComponent> owner_;
  TMemoryDataSet* data_ = nullptr;
  TIntegerField* id_ = nullptr;
  TWideStringField* name_ = nullptr;
  TFloatField* price_ = nullptr;
  // Declared last and therefore destroyed first, so the provider lets go of its field while the
  // owner still keeps that field alive.
  std::unique_ptr<TcxCustomDBEditDefaultValuesProvider> provider_;
};

TEST_F(DBEditDefaultsFollowTheField, FieldLessUntilTheDataSetOpensAndAfterTheFieldIsFreed) {
  {
    SCOPED_TRACE("unbound");
    ExpectFieldLess();
  }
  // Both settings differ from the field-less answers, so ExpectFieldLess fails if they come
  // through before the dataset is open.
  id_->SetAlignment(taCenter);
  id_->SetRequired(true);
  provider_->SetField(id_);
  {
    SCOPED_TRACE("dataset closed");
    ExpectFieldLess();
  }
  // Opening is enough: the field is not bound again, and the answers change at the next question.
  data_->Open();
  EXPECT_EQ(provider_->DefaultAlignment(), taCenter);
  EXPECT_TRUE(provider_->DefaultRequired());
  EXPECT_TRUE(provider_->DefaultCanModify());
  EXPECT_FALSE(provider_->DefaultReadOnly());
  EXPECT_TRUE(provider_->IsValidChar(u'7'));
  EXPECT_FALSE(provider_->IsValidChar(u'x'));
  id_->SetReadOnly(true);
  EXPECT_FALSE(provider_->DefaultCanModify());

  delete id_;
  // The provider drops its reference by itself, but this pointer would be left dangling.
  id_ = nullptr;
  EXPECT_EQ(provider_->Field(), nullptr);
  {
    SCOPED_TRACE("field freed");
    ExpectFieldLess();
  }
  // A provider that lost its field can be bound to another. The dataset is still open, so the new
  // field answers at once.
  provider_->SetField(name_);
  EXPECT_EQ(provider_->DefaultMaxLength(), 10);
  EXPECT_TRUE(provider_->IsValidChar(u'x'));
}

TEST_F(DBEditDefaultsFollowTheField, LimitsAndDisplayFormatsByFieldClass) {
  data_->Open();
  // Precision counts significant digits, not decimals: with 3 of them 1.23456 becomes 1.23 and
  // -9.87654 becomes -9.88.
  price_->SetMaxValue(1.23456);
  price_->SetMinValue(-9.87654);
  price_->SetPrecision(3);
  provider_->SetField(price_);
  EXPECT_DOUBLE_EQ(provider_->DefaultMaxValue(), 1.23);
  EXPECT_DOUBLE_EQ(provider_->DefaultMinValue(), -9.88);
  EXPECT_TRUE(provider_->DefaultIsFloatValue());
  EXPECT_FALSE(provider_->IsDisplayFormatDefined(true));
  // The currency flag counts as a display format only for a caller that passes true; with false
  // the field still has none.
  price_->SetCurrency(true);
  EXPECT_TRUE(provider_->IsDisplayFormatDefined(true));
  EXPECT_FALSE(provider_->IsDisplayFormatDefined(false));

  id_->SetMaxValue(500);
  id_->SetDisplayFormat(u"0.0");
  provider_->SetField(id_);
  EXPECT_DOUBLE_EQ(provider_->DefaultMaxValue(), 500.0);
  EXPECT_FALSE(provider_->DefaultIsFloatValue());
  EXPECT_TRUE(provider_->IsDisplayFormatDefined(false));
  String format;
  provider_->DefaultDisplayFormat(format);
  EXPECT_EQ(StringToUtf8(format), "0.0");

  provider_->SetField(name_);
  EXPECT_FALSE(provider_->IsDisplayFormatDefined(true));
  // A text handler alone counts as a display format, even for a string field and even when
  // currency formats are not accepted.
  name_->OnGetText = [](TField*, String& AText, bool) { AText = u"?"; };
  EXPECT_TRUE(provider_->IsDisplayFormatDefined(false));
}

}  // namespace

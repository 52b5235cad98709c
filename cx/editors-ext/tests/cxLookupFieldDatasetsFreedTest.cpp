// Lookup combo box properties bound to a lookup field, with the field, its dataset or its lookup
// dataset freed under them: the next change unbinds from a field that is gone, a list that is gone
// gives no text, and nothing freed is read (the sanitizers watch).
#include "cx/editors-ext/cxDBEdit.h"
#include "cx/editors-ext/cxDBLookupComboBox.h"
#include "cx/editors-ext/tests/cxLookupGridFixture.h"
#include "platform/data/Field.h"

namespace cx_lookup_field_datasets_freed_test {

enum class Freed { LookupDataSet, Field, FieldsDataSet };

std::string FreedName(const ::testing::TestParamInfo<Freed>& info) {
  switch (info.param) {
    case Freed::LookupDataSet: return "LookupDataSetFirst";
    case Freed::Field: return "FieldFirst";
    case Freed::FieldsDataSet: break;
  }
  return "FieldsDataSetFirst";
}

class CxLookupFieldDatasetsFreedTest : public ::testing::TestWithParam<Freed> {
 protected:
  void SetUp() override {
    people_ = tables_.Query("SELECT ID, FAM, KATID FROM PEOPLE ORDER BY ID");
    const TLookupPeople bound = OpenLookupPeople(tables_.Owner(), people_, tables_.categories);
    field_ = bound.katName;
    provider_ = std::make_shared<TcxCustomDBEditDefaultValuesProvider>(nullptr);
    properties_ = std::make_unique<TcxLookupComboBoxProperties>(nullptr);
    properties_->SetDefaultValuesProvider(provider_);
    provider_->SetField(bound.katName);
    properties_->Changed();
  }
  String TextOf(const Variant& AKey) {
    String text;
    properties_->GetDisplayTextByKey(AKey, text);
    return text;
  }

  TLookupGridTables tables_;
  TADOQuery* people_ = nullptr;
  TField* field_ = nullptr;
  std::shared_ptr<TcxCustomDBEditDefaultValuesProvider> provider_;
  std::unique_ptr<TcxLookupComboBoxProperties> properties_;
};

TEST_P(CxLookupFieldDatasetsFreedTest, PropertiesGoOnAfterTheDatasetGoes) {
  ASSERT_TRUE(properties_->IsDefinedByLookupField());
  const String before = TextOf(2);
  ASSERT_FALSE(before.empty());
  switch (GetParam()) {
    case Freed::LookupDataSet:
      delete tables_.categories;  // the list the field looks up
      tables_.categories = nullptr;
      properties_->Changed();
      EXPECT_EQ(u"", TextOf(2));
      EXPECT_EQ(nullptr, properties_->ListSource()) << "still the field's list, not one to set";
      break;
    case Freed::Field:
      delete field_;
      properties_->Changed();
      EXPECT_FALSE(properties_->IsDefinedByLookupField()) << "no field, no binding";
      EXPECT_NO_THROW(properties_->SetKeyFieldNames(u"KATID"));
      break;
    case Freed::FieldsDataSet:
      delete people_;  // the field stays, its dataset gone
      properties_->Changed();
      EXPECT_TRUE(properties_->IsDefinedByLookupField()) << "the field itself is still there";
      EXPECT_EQ(before, TextOf(2)) << "and so is the list it looks up";
      break;
  }
  properties_.reset();
}

INSTANTIATE_TEST_SUITE_P(Orders, CxLookupFieldDatasetsFreedTest,
                         ::testing::Values(Freed::LookupDataSet, Freed::Field, Freed::FieldsDataSet),
                         FreedName);

}  // namespace cx_lookup_field_datasets_freed_test

// What editor properties take from the data source they are bound to: its display format, its
// permission to modify, and what a container must read as the edit value.
#include <gtest/gtest.h>

#include <memory>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxSpinEdit.h"
#include "cx/editors/cxTextEdit.h"

namespace {

class DataSourceDefaultsProvider : public TcxCustomEditDefaultValuesProvider {
 public:
  DataSourceDefaultsProvider() : TcxCustomEditDefaultValuesProvider(nullptr) {}
  bool formatDefined = false;
  bool currencyOnly = false;  // the only "format" is a currency flag
  bool canModify = true;
  bool readOnly = false;
  bool DefaultCanModify() override { return canModify; }
  bool DefaultReadOnly() override { return readOnly; }
  bool IsDisplayFormatDefined(bool AIsCurrencyValueAccepted) override {
    return formatDefined || (currencyOnly && AIsCurrencyValueAccepted);
  }
};

TEST(CxEditPropertiesDataSource, ADisplayFormatIsUsedOnlyWhileNotFocusedByEditorsThatSupportIt) {
  TcxTextEditProperties text(nullptr);
  EXPECT_FALSE(text.UsesDisplayFormat(false)) << "without a data source there is no format";

  auto provider = std::make_shared<DataSourceDefaultsProvider>();
  provider->formatDefined = true;
  text.SetDefaultValuesProvider(provider);
  EXPECT_TRUE(text.UsesDisplayFormat(false));
  EXPECT_FALSE(text.UsesDisplayFormat(true));

  // A masked editor shows its mask instead of the data source's format.
  TcxMaskEditProperties masked(nullptr);
  masked.SetDefaultValuesProvider(provider);
  EXPECT_TRUE(masked.UsesDisplayFormat(false));
  masked.SetEditMask(String(u"000"));
  EXPECT_FALSE(masked.UsesDisplayFormat(false));
  EXPECT_EQ(masked.GetEditValueSource(false), evsValue);

  // A currency flag alone is a display format for editors that accept it.
  provider->formatDefined = false;
  provider->currencyOnly = true;
  EXPECT_TRUE(text.UsesDisplayFormat(false));
}

TEST(CxEditPropertiesDataSource, ASpinEditReadsTheDataSourcesTextOnlyWhileItsFormatIsShown) {
  TcxSpinEditProperties spin(nullptr);
  auto provider = std::make_shared<DataSourceDefaultsProvider>();
  spin.SetDefaultValuesProvider(provider);
  EXPECT_EQ(spin.GetEditValueSource(false), evsValue);
  EXPECT_FALSE(spin.IsValueFormattedByDataSource());

  provider->formatDefined = true;
  EXPECT_EQ(spin.GetEditValueSource(false), evsText);
  EXPECT_EQ(spin.GetEditValueSource(true), evsValue);
  EXPECT_TRUE(spin.IsValueFormattedByDataSource());
}

TEST(CxEditPropertiesDataSource, ModifyingFollowsTheDataSourceUntilReadOnlyIsAssigned) {
  TcxTextEditProperties properties(nullptr);
  auto provider = std::make_shared<DataSourceDefaultsProvider>();
  provider->canModify = false;
  properties.SetDefaultValuesProvider(provider);
  EXPECT_FALSE(properties.CanModify()) << "the data source refuses changes";
  EXPECT_FALSE(properties.ReadOnly());

  provider->canModify = true;
  provider->readOnly = true;
  EXPECT_TRUE(properties.ReadOnly());
  EXPECT_FALSE(properties.CanModify());

  int notified = 0;
  properties.OnPropertiesChanged = [&](TObject*) { ++notified; };
  properties.SetReadOnly(false);
  EXPECT_EQ(notified, 1) << "an unassigned ReadOnly becomes assigned, even to False";
  EXPECT_TRUE(properties.IsReadOnlyStored());
  provider->canModify = false;
  EXPECT_TRUE(properties.CanModify()) << "an assigned False wins over the data source";
  properties.SetReadOnly(false);
  EXPECT_EQ(notified, 1) << "the same assigned value again is no change";
}

}  // namespace

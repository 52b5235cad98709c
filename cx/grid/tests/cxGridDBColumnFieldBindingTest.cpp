// A dataset column binds its field by name: caption, width and editor defaults follow the field
// it is bound to, or the name alone when the dataset has no such field.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridDBColumnFieldBindingTest : public CxGridDBTableViewTest {
 protected:
  // The field whose defaults the column's editor properties in use read.
  TField* FieldBindingDefaultsField(TcxGridDBColumn* AColumn) {
    TcxCustomEditProperties* properties = AColumn->GetProperties();
    if (!properties || !properties->DefaultValuesProvider()) return nullptr;
    auto* provider = dynamic_cast<TcxCustomDBEditDefaultValuesProvider*>(properties->DefaultValuesProvider().get());
    return provider ? provider->Field() : nullptr;
  }
};

TEST_F(CxGridDBColumnFieldBindingTest, ANameWithoutAFieldGivesTheNameAsCaptionAndTheDefaultOrMinimumWidth) {
  TcxGridDBColumn* column = Column(u"NOSUCH");
  EXPECT_EQ(column->DataBinding()->Field(), nullptr);
  EXPECT_EQ(StringToUtf8(column->Caption()), "NOSUCH");
  EXPECT_EQ(column->Width(), 64);
  EXPECT_EQ(FieldBindingDefaultsField(column), nullptr);
  column->SetMinWidth(80);
  EXPECT_EQ(column->Width(), 80);
  EXPECT_EQ(column->DataBinding()->GetDefaultWidth(), 80);
  // The width was never set: it follows the default back down.
  column->SetMinWidth(20);
  EXPECT_EQ(column->Width(), 64);
  EXPECT_FALSE(column->IsWidthStored());
}

// A column that may not be sized has its width as minimum: a width never set is still the default
// (the minimum does not ask the width back).
TEST_F(CxGridDBColumnFieldBindingTest, AColumnThatMayNotBeSizedKeepsTheDefaultWidth) {
  TcxGridDBColumn* column = Column(u"NOSUCH");
  column->Options()->SetHorzSizing(false);
  EXPECT_EQ(column->Width(), 64);
  EXPECT_EQ(column->MinWidth(), 64);
}

TEST_F(CxGridDBColumnFieldBindingTest, RenamingTheFieldRebindsTheValuesCaptionAndEditorDefaults) {
  TcxGridDBColumn* column = Column(u"NOSUCH");
  column->SetPropertiesClass(TcxTextEditProperties::StaticClass());
  EXPECT_EQ(FieldBindingDefaultsField(Column(u"SURNAME")), people_->FieldByName(u"SURNAME"));
  column->DataBinding()->SetFieldName(u"SURNAME");
  EXPECT_EQ(column->DataBinding()->Field(), people_->FieldByName(u"SURNAME"));
  EXPECT_EQ(StringToUtf8(column->Caption()), "Surname");
  EXPECT_EQ(FieldBindingDefaultsField(column), people_->FieldByName(u"SURNAME"));
  String text;
  view_->DataController()->GetDisplayText(0, column->Index(), text);
  EXPECT_EQ(StringToUtf8(text), "Orlova");

  // The defaults follow the field through a reopened dataset, whose fields are new objects.
  people_->Close();
  people_->Open();
  EXPECT_EQ(column->DataBinding()->Field(), people_->FieldByName(u"SURNAME"));
  EXPECT_EQ(FieldBindingDefaultsField(column), people_->FieldByName(u"SURNAME"));

  column->DataBinding()->SetFieldName(u"GONE");
  EXPECT_EQ(column->DataBinding()->Field(), nullptr);
  EXPECT_EQ(FieldBindingDefaultsField(column), nullptr);
  EXPECT_EQ(StringToUtf8(column->Caption()), "GONE");
}

TEST_F(CxGridDBColumnFieldBindingTest, TheFieldNameStaysWithItsColumnAcrossMovesAndCopies) {
  view_->ChangeItemIndex(Column(u"CITY"), 0);
  EXPECT_EQ(StringToUtf8(view_->Columns(0)->DataBinding()->FieldName()), "CITY");
  EXPECT_EQ(StringToUtf8(view_->Columns(1)->DataBinding()->FieldName()), "ID");
  String text;
  view_->DataController()->GetDisplayText(1, 0, text);
  EXPECT_EQ(StringToUtf8(text), "Tver");

  TcxGridDBColumn* copy = view_->CreateColumn();
  copy->DataBinding()->Assign(Column(u"CITY")->DataBinding());
  EXPECT_EQ(StringToUtf8(copy->DataBinding()->FieldName()), "CITY");
  EXPECT_EQ(copy->DataBinding()->Field(), people_->FieldByName(u"CITY"));

  // The stored field name is the binding's.
  Variant stored;
  copy->GetStoredPropertyValue(u"FieldName", stored);
  EXPECT_EQ(StringToUtf8(stored.AsString()), "CITY");
  copy->SetStoredPropertyValue(u"FieldName", Variant(String(u"ID")));
  EXPECT_EQ(copy->DataBinding()->Field(), people_->FieldByName(u"ID"));
}

}  // namespace

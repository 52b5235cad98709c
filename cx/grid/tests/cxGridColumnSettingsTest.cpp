// A column's own settings: width against its minimum, caption, stored values, where the focus goes
// when the column lets it go, which columns the filter builder offers, and assignment.
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxFilterControlRows.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/cxGridTableHeaderViewInfo.h"
#include "cx/grid/cxGridTableViewInfo.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"

namespace {

class CxGridColumnSettingsTest : public CxGridDBTableViewTest {
 protected:
  Variant ColumnSettingsStored(TcxCustomGridTableItem* AItem, const char16_t* AName) {
    Variant value;
    AItem->GetStoredPropertyValue(AName, value);
    return value;
  }
};

TEST_F(CxGridColumnSettingsTest, WidthNeverFallsBelowTheMinimumWhichIsNeverNegative) {
  struct TCase {
    const char* what;
    int minWidth;  // set first
    int width;     // then
    int expectedMinWidth;
    int expectedWidth;
  };
  const TCase cases[] = {
      {"a width below the minimum takes the minimum", 20, 5, 20, 20},
      {"a width above it is kept", 20, 90, 20, 90},
      {"a negative minimum is 0", -3, 1, 0, 1},
      {"a width of 0 with the minimum 0", 0, 0, 0, 0},
  };
  for (const TCase& c : cases) {
    TcxGridDBColumn* column = view_->CreateColumn();
    column->SetMinWidth(c.minWidth);
    column->SetWidth(c.width);
    EXPECT_EQ(column->MinWidth(), c.expectedMinWidth) << c.what;
    EXPECT_EQ(column->Width(), c.expectedWidth) << c.what;
    EXPECT_TRUE(column->IsWidthStored()) << c.what;
    delete column;
  }

  // Raising the minimum above the width raises the width; lowering it leaves the width.
  TcxGridDBColumn* column = Column(u"SURNAME");
  column->SetWidth(50);
  column->SetMinWidth(70);
  EXPECT_EQ(column->Width(), 70);
  column->SetMinWidth(10);
  EXPECT_EQ(column->Width(), 70);

  // Restoring the defaults forgets the width and the caption set by the user.
  column->SetCaption(u"Family name");
  column->RestoreDefaults();
  EXPECT_FALSE(column->IsCaptionAssigned());
  EXPECT_FALSE(column->IsWidthStored());
  EXPECT_EQ(StringToUtf8(column->Caption()), "Surname");
  EXPECT_EQ(column->Width(), column->GetDefaultWidth());
}

TEST_F(CxGridColumnSettingsTest, AnEmptyCaptionSetByTheUserIsKeptApartFromTheDefault) {
  TcxGridDBColumn* column = Column(u"SURNAME");
  EXPECT_EQ(StringToUtf8(column->Caption()), "Surname");  // the field's
  EXPECT_FALSE(column->IsCaptionStored());
  column->SetCaption(u"");
  EXPECT_TRUE(column->IsCaptionAssigned());
  EXPECT_EQ(StringToUtf8(column->Caption()), "");
  // Only the extra flag can carry it through a form file.
  EXPECT_TRUE(column->IsCaptionAssignedStored());
  column->SetCaption(u"Name");
  EXPECT_TRUE(column->IsCaptionStored());
  EXPECT_FALSE(column->IsCaptionAssignedStored());
}

TEST_F(CxGridColumnSettingsTest, StoredValuesReadAndWriteIndexVisibilityCaptionAndSortOrder) {
  TcxGridDBColumn* city = Column(u"CITY");
  TStringList names;
  EXPECT_TRUE(city->GetStoredPropertyNames(&names));
  ASSERT_GE(names.Count(), 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(StringToUtf8(names.Strings(i)), (std::vector<std::string>{"Index", "Visible", "Caption", "SortOrder"})[i]);

  EXPECT_EQ(ColumnSettingsStored(city, u"Index").AsInteger(), 2);
  EXPECT_TRUE(ColumnSettingsStored(city, u"Visible").AsBoolean());
  EXPECT_EQ(StringToUtf8(ColumnSettingsStored(city, u"Caption").AsString()), "CITY");
  EXPECT_EQ(ColumnSettingsStored(city, u"SortOrder").AsInteger(), 0);

  city->SetStoredPropertyValue(u"Index", Variant(0));
  city->SetStoredPropertyValue(u"Visible", Variant(false));
  city->SetStoredPropertyValue(u"Caption", Variant(String(u"Town")));
  city->SetStoredPropertyValue(u"SortOrder", Variant(2));
  EXPECT_EQ(city->Index(), 0);
  EXPECT_EQ(view_->Items(1), Column(u"ID"));
  EXPECT_FALSE(city->Visible());
  EXPECT_EQ(StringToUtf8(city->Caption()), "Town");
  EXPECT_EQ(city->SortOrder(), soDescending);
  EXPECT_EQ(RowTexts(u"SURNAME").front(), "Belov");  // Tver first
  EXPECT_EQ(ColumnSettingsStored(city, u"SortOrder").AsInteger(), 2);

  // The storage name makes the column store itself under its ID instead of its name.
  city->SetName(u"ColumnCity");
  String objectName;
  city->GetStoredObjectName(objectName);
  EXPECT_EQ(StringToUtf8(objectName), "ColumnCity");
  view_->SetStorageName(u"people");
  city->GetStoredObjectName(objectName);
  EXPECT_EQ(StringToUtf8(objectName), std::to_string(city->ID()));
}

TEST_F(CxGridColumnSettingsTest, AColumnLettingTheFocusGoPassesItToTheNextColumnThatCanTakeIt) {
  ShowPlainRows(40, 100, 100, 300, 200);
  TcxGridTableController* controller = view_->Controller();
  view_->DataController()->ChangeFocusedRowIndex(0);

  Column(u"SURNAME")->SetFocused(true);
  EXPECT_EQ(controller->FocusedItem(), Column(u"SURNAME"));
  Column(u"SURNAME")->SetFocused(false);
  EXPECT_EQ(controller->FocusedItem(), Column(u"CITY"));
  // From the last visible column it wraps to the first.
  Column(u"CITY")->SetFocused(false);
  EXPECT_EQ(controller->FocusedItem(), Column(u"ID"));
  // Setting False on a column without the focus changes nothing.
  Column(u"SURNAME")->SetFocused(false);
  EXPECT_EQ(controller->FocusedItem(), Column(u"ID"));

  // A column that may no longer be focused, or is hidden, gives its focus on.
  Column(u"ID")->Options()->SetFocusing(false);
  EXPECT_EQ(controller->FocusedItem(), Column(u"SURNAME"));
  EXPECT_FALSE(Column(u"ID")->CanFocus());
  Column(u"SURNAME")->SetVisible(false);
  EXPECT_EQ(controller->FocusedItem(), Column(u"CITY"));
  // The last one that can take it has nowhere to go.
  Column(u"CITY")->SetFocused(false);
  EXPECT_EQ(controller->FocusedItem(), nullptr);
}

TEST_F(CxGridColumnSettingsTest, TheFilterBuilderIsOfferedTheFilterableColumnsOnly) {
  for (const char16_t* field : {u"ID", u"SURNAME", u"CITY", u"NOSUCH"})
    Column(field)->SetPropertiesClass(TcxTextEditProperties::StaticClass());
  Column(u"CITY")->SetCaption(u"Town");
  IcxFilterControl* link = view_;
  ASSERT_EQ(link->GetCount(), 4);
  EXPECT_EQ(link->GetCriteria(), view_->DataController()->Filter());

  Column(u"SURNAME")->Options()->SetFiltering(false);
  ASSERT_EQ(link->GetCount(), 3);
  EXPECT_EQ(StringToUtf8(link->GetCaption(0)), "ID");
  EXPECT_EQ(StringToUtf8(link->GetCaption(1)), "Town");
  EXPECT_EQ(link->GetItemLink(1), cxFilterControlItemLink(Column(u"CITY")->ID()));  // criteria name items by ID
  EXPECT_EQ(link->GetProperties(1), Column(u"CITY")->GetProperties());

  Column(u"SURNAME")->Options()->SetFiltering(true);
  EXPECT_EQ(link->GetCount(), 4);
  EXPECT_EQ(link->GetItemLink(1), cxFilterControlItemLink(Column(u"SURNAME")->ID()));

  // A column that leaves the view leaves the list too.
  delete Column(u"NOSUCH");
  EXPECT_EQ(link->GetCount(), 3);
}

TEST_F(CxGridColumnSettingsTest, AColumnThatMayNotBeFilteredShowsNoFilterButtonInItsHeader) {
  ShowPlainRows(40, 100, 100, 300, 200);
  const auto filterButtonOf = [this](const char16_t* AFieldName) {
    TcxGridHeaderViewInfo* header = static_cast<TcxGridTableViewInfo*>(view_->ViewInfo())->HeaderViewInfo();
    return header->Items(header->VisibleIndexOf(Column(AFieldName)))->FilterButton();
  };
  ASSERT_NE(filterButtonOf(u"SURNAME"), nullptr);
  Column(u"SURNAME")->Options()->SetFiltering(false);
  Pump();
  EXPECT_EQ(filterButtonOf(u"SURNAME"), nullptr);
  EXPECT_NE(filterButtonOf(u"CITY"), nullptr);
  Column(u"SURNAME")->Options()->SetFiltering(true);
  Pump();
  EXPECT_NE(filterButtonOf(u"SURNAME"), nullptr);
}

TEST_F(CxGridColumnSettingsTest, AssignCopiesTheSettingsAndTheHandlers) {
  TcxGridDBColumn* source = Column(u"CITY");
  source->SetCaption(u"");
  source->SetMinWidth(30);
  source->SetWidth(77);
  source->SetHeaderAlignmentHorz(taCenter);
  source->SetVisible(false);
  source->SetSortOrder(soAscending);
  source->SetPropertiesClass(TcxTextEditProperties::StaticClass());
  source->Options()->SetEditing(false);
  source->Options()->SetFocusing(false);
  source->Options()->SetFiltering(false);
  source->Options()->SetSorting(false);
  int handlerRuns = 0;
  source->OnGetDisplayText = [&](TcxCustomGridTableItem*, int, String&) { ++handlerRuns; };

  source->SetGroupIndex(0);
  // Into a column of another view over the same people.
  auto* other = new TcxGridDBTableView(form_);
  other->DataController()->SetDataSource(source_);
  TcxGridDBColumn* copy = other->CreateColumn();
  copy->Assign(source);
  EXPECT_EQ(copy->GroupIndex(), 0);
  EXPECT_EQ(StringToUtf8(copy->DataBinding()->FieldName()), "CITY");
  EXPECT_TRUE(copy->IsCaptionAssigned());
  EXPECT_EQ(StringToUtf8(copy->Caption()), "");
  EXPECT_EQ(copy->MinWidth(), 30);
  EXPECT_EQ(copy->Width(), 77);
  EXPECT_EQ(copy->HeaderAlignmentHorz(), taCenter);
  EXPECT_FALSE(copy->Visible());
  EXPECT_EQ(copy->SortOrder(), soAscending);
  ASSERT_NE(copy->Properties(), nullptr);
  EXPECT_NE(copy->Properties(), source->Properties());
  EXPECT_EQ(copy->PropertiesClass(), TcxTextEditProperties::StaticClass());
  EXPECT_FALSE(copy->Options()->Editing());
  EXPECT_FALSE(copy->Options()->Focusing());
  EXPECT_FALSE(copy->Options()->Filtering());
  EXPECT_FALSE(copy->Options()->Sorting());
  ASSERT_TRUE(copy->OnGetDisplayText);
  String text;
  other->DataController()->GetDisplayText(0, copy->Index(), text);
  EXPECT_EQ(StringToUtf8(text), "Oslo");
  EXPECT_GE(handlerRuns, 1);

  // An unknown properties class name leaves the column without properties of its own.
  copy->SetPropertiesClassName(u"TNoSuchEditProperties");
  EXPECT_EQ(copy->Properties(), nullptr);
  EXPECT_EQ(StringToUtf8(copy->PropertiesClassName()), "");
  copy->SetPropertiesClassName(u"TcxTextEditProperties");
  EXPECT_EQ(copy->PropertiesClass(), TcxTextEditProperties::StaticClass());
}

}  // namespace

// The dataset controller's filter copied to another view, reset to its defaults, switched away from
// the dataset, and read while its owner loads from a form, and changed while the dataset edits.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "cx/data/cxDBFilter.h"
#include "cx/data/tests/DBControllerFixture.h"
#include "platform/data/Field.h"

namespace db_filter_copies {

TcxDBDataFilterCriteria* ViewFilter(TTestDBController* AController) {
  return static_cast<TcxDBDataFilterCriteria*>(AController->Filter());
}

void FilterOmsk(TTestDBController* AController, int ACity) {
  TcxDBDataFilterCriteria* filter = ViewFilter(AController);
  filter->BeginUpdate();
  filter->AddItem(nullptr, AController->GetItem(ACity), foEqual, Variant(S("Omsk")), u"Omsk");
  filter->SetActive(true);
  filter->EndUpdate();
}

class TLoadingOwner : public TComponent {
 public:
  using TComponent::TComponent;
  void SetLoading(bool ALoading) {
    TComponentState state = ComponentState();
    if (ALoading)
      state.Include(csLoading);
    else
      state.Exclude(csLoading);
    SetComponentState(state);
  }
};

}  // namespace db_filter_copies
using namespace db_filter_copies;

// A copy of the filter carries its switches and both events into the other view and takes effect
// on that view's dataset.
TEST(cxDBDataFilterCopiesAndResets, ACopyCarriesItsSwitchesAndEventsToAnotherView) {
  TDBFixture from(FiveCities());
  TDBFixture to(FiveCities());
  from.data->Open();
  to.data->Open();
  TcxDBDataFilterCriteria* source = ViewFilter(from.dc.get());
  int lists = 0;
  source->OnGetValueList = [&](TcxFilterCriteria*, int, TcxDataFilterValueList*) { ++lists; };
  source->SetAutoDataSetFilter(true);
  FilterOmsk(from.dc.get(), from.city);
  ASSERT_TRUE(from.data->Filtered());

  std::vector<String> texts;
  ViewFilter(to.dc.get())->Assign(source);
  EXPECT_TRUE(ViewFilter(to.dc.get())->Active());
  EXPECT_TRUE(ViewFilter(to.dc.get())->AutoDataSetFilter());
  EXPECT_EQ(to.data->Filter(), u"(CITY = 'Omsk')");
  EXPECT_TRUE(to.data->Filtered());
  EXPECT_EQ(to.RowIds(), (std::vector<int>{1, 4}));

  source->OnBeforeChange = [&](TcxDBDataFilterCriteria*, TDataSet*, const String& AText) { texts.push_back(AText); };
  ViewFilter(to.dc.get())->AssignEvents(source);
  ASSERT_TRUE(ViewFilter(to.dc.get())->OnBeforeChange);
  std::unique_ptr<TcxDataFilterValueList> list(to.dc->Filter()->CreateDataValueList());
  list->Load(to.city);
  EXPECT_EQ(lists, 1);
  ViewFilter(to.dc.get())->SetActive(false);
  EXPECT_EQ(texts, (std::vector<String>{u"(CITY = 'Omsk')"}));
}

// Resetting the filter, or taking it away from the dataset, gives the dataset's records back: the
// dataset is not left hiding records behind an expression the view no longer hands over.
TEST(cxDBDataFilterCopiesAndResets, TakingTheFilterAwayFromTheDataSetUnfiltersIt) {
  for (bool reset : {true, false}) {
    SCOPED_TRACE(reset ? "restore defaults" : "auto dataset filter switched off");
    TDBFixture f(FiveCities());
    f.data->Open();
    TcxDBDataFilterCriteria* filter = ViewFilter(f.dc.get());
    filter->SetAutoDataSetFilter(true);
    FilterOmsk(f.dc.get(), f.city);
    ASSERT_EQ(f.RowIds(), (std::vector<int>{1, 4}));
    if (reset)
      filter->RestoreDefaults();
    else
      filter->SetAutoDataSetFilter(false);
    EXPECT_FALSE(filter->AutoDataSetFilter());
    EXPECT_FALSE(f.data->Filtered());
    // The conditions stay: the view now filters by itself what the dataset no longer filters.
    EXPECT_TRUE(filter->IsFiltering());
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 4}));
    filter->SetActive(false);
    EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 2, 3, 4, 5}));
  }
}

// An expression the application gave the dataset after the view's is the application's to keep.
TEST(cxDBDataFilterCopiesAndResets, TheApplicationsOwnDataSetFilterIsKept) {
  TDBFixture f(FiveCities());
  f.data->Open();
  TcxDBDataFilterCriteria* filter = ViewFilter(f.dc.get());
  filter->SetAutoDataSetFilter(true);
  FilterOmsk(f.dc.get(), f.city);
  f.data->SetFilter(u"ID > 3");
  filter->SetAutoDataSetFilter(false);
  EXPECT_EQ(f.data->Filter(), u"ID > 3");
  EXPECT_TRUE(f.data->Filtered());
  EXPECT_EQ(f.RowIds(), (std::vector<int>{4}));
}

// While the owner loads, the dataset's filter is set but the application is not asked and the view
// is not refreshed; after loading the view shows what the dataset gives.
TEST(cxDBDataFilterCopiesAndResets, WhileTheOwnerLoadsOnlyTheDataSetFilterIsSet) {
  TDBFixture f(FiveCities());
  f.data->Open();
  TLoadingOwner owner(nullptr);
  auto view = cxCreateDataController<TTestDBController>(&owner);
  int city = view->AddColumn("CITY");
  view->AddColumn("ID");
  view->SetDataSource(f.source);
  ASSERT_EQ(view->GetRecordCount(), 5);
  int asked = 0;
  ViewFilter(view.get())->OnBeforeChange = [&](TcxDBDataFilterCriteria*, TDataSet*, const String&) { ++asked; };
  owner.SetLoading(true);
  ViewFilter(view.get())->SetAutoDataSetFilter(true);
  FilterOmsk(view.get(), city);
  EXPECT_EQ(asked, 0);
  EXPECT_EQ(f.data->Filter(), u"(CITY = 'Omsk')");
  EXPECT_TRUE(f.data->Filtered());
  owner.SetLoading(false);
  view->Loaded();
  EXPECT_EQ(view->GetRecordCount(), 2);
  view.reset();
}

// A filter change while the dataset edits a record keeps the edit: a changed record is posted, an
// inserted one left blank is given up rather than posted empty.
TEST(cxDBDataFilterCopiesAndResets, AFilterChangePostsTheDataSetsPendingEdit) {
  struct Case {
    const char* name;
    bool inserted;
    bool changed;
    int recordsAfter;
    const char* kept;  // the edited record's city afterwards, "" when none was posted
  };
  const Case cases[] = {
      {"changed record", false, true, 5, "Omsk"},
      {"unchanged record", false, false, 5, ""},
      {"inserted record with a value", true, true, 6, "Omsk"},
      {"inserted record left blank", true, false, 5, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TDBFixture f(FiveCities());
    f.data->Open();
    if (c.inserted) {
      f.data->Append();
      if (c.changed) {
        f.data->FieldByName(u"ID")->SetAsInteger(9);
        f.data->FieldByName(u"CITY")->SetAsString(u"Omsk");
      }
    } else {
      f.data->Locate(u"ID", Variant(2), {});
      f.data->Edit();
      if (c.changed) f.data->FieldByName(u"CITY")->SetAsString(u"Omsk");
    }
    FilterOmsk(f.dc.get(), f.city);
    EXPECT_NE(f.data->State(), dsEdit);
    EXPECT_NE(f.data->State(), dsInsert);
    EXPECT_EQ(f.data->RecordCount(), c.recordsAfter);
    const int editedId = c.inserted ? 9 : 2;
    if (*c.kept) {
      ASSERT_TRUE(f.data->Locate(u"ID", Variant(editedId), {}));
      EXPECT_EQ(StringToUtf8(f.data->FieldByName(u"CITY")->AsString()), c.kept);
      const std::vector<int> rows = f.RowIds();
      EXPECT_NE(std::find(rows.begin(), rows.end(), editedId), rows.end()) << "the posted record passes the filter";
    }
  }
}

// With the dataset closed no field is bound, and the expression still names each condition's field:
// the dataset, given it, finds the field once it opens.
TEST(cxDBDataFilterCopiesAndResets, TheExpressionNamesTheFieldsOfAClosedDataSet) {
  TDBFixture f(FiveCities());
  ViewFilter(f.dc.get())->SetAutoDataSetFilter(true);
  FilterOmsk(f.dc.get(), f.city);
  String text;
  ViewFilter(f.dc.get())->GetFilterText(text);
  EXPECT_EQ(StringToUtf8(text), "(CITY = 'Omsk')");
  EXPECT_EQ(f.data->Filter(), u"(CITY = 'Omsk')");
  f.data->Open();
  EXPECT_EQ(f.RowIds(), (std::vector<int>{1, 4}));
}

// Columns bound to the same dataset field share one storage: renamed to other fields, removed and
// added in any order under sorting, every column keeps showing its own field's values.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cx/data/tests/DBControllerFixture.h"

namespace db_columns_sharing_a_field_test {

// Pairs a controller item with the field it should show at the moment. The item is held by pointer
// because its index can shift when other columns are removed.
struct Column {
  TObject* Item;
  const char* FieldName;
};

// Holds the expected state beside the controller. The constructor copies the dataset's values by
// ID, the test updates columns and rows with each change, and Check compares every tracked column
// with that copy. keyItem must be set before the first Check.
struct Steps {
  explicit Steps(TDBFixture& AFixture) : f(AFixture) {
    for (f.data->First(); !f.data->Eof(); f.data->Next()) {
      int id = f.CurrentId();
      rows[id]["ID"] = f.data->FieldByName(u"ID")->Value();
      rows[id]["NAME"] = f.data->FieldByName(u"NAME")->Value();
      rows[id]["CITY"] = f.data->FieldByName(u"CITY")->Value();
    }
  }
  int IndexOf(TObject* AItem) {
    for (int i = 0; i < f.dc->GetItemCount(); ++i)
      if (f.dc->GetItem(i) == AItem) return i;
    return -1;
  }
  void Check(const std::string& AWhen) {
    int key = IndexOf(keyItem);
    ASSERT_EQ(f.dc->GetRecordCount(), static_cast<int>(rows.size())) << AWhen;
    // Sorting may reorder records, so each one is matched by the ID read through keyItem, which
    // stays out of columns and so is never renamed or removed.
    for (int r = 0; r < f.dc->GetRecordCount(); ++r) {
      int id = f.dc->Values(r, key).AsInteger();
      for (const Column& c : columns) {
        Variant v = f.dc->Values(r, IndexOf(c.Item));
        EXPECT_EQ(VarToStr(v), VarToStr(rows[id][c.FieldName])) << AWhen << ": record of " << id << ", column on "
                                                                  << c.FieldName;
      }
    }
  }
  TDBFixture& f;
  TObject* keyItem = nullptr;
  std::vector<Column> columns;
  std::map<int, std::map<std::string, Variant>> rows;
};

}  // namespace db_columns_sharing_a_field_test

using namespace db_columns_sharing_a_field_test;

TEST(cxDBColumnsSharingAField, RenamedRemovedAndAddedColumnsShowTheirOwnFields) {
  TDBFixture f(FiveCities());
  f.data->Open();
  Steps s(f);
  s.keyItem = f.dc->GetItem(f.id);
  s.columns = {{f.dc->GetItem(f.name), "NAME"}, {f.dc->GetItem(f.city), "CITY"}};
  for (int i = 0; i < 3; ++i) s.columns.push_back({f.dc->GetItem(f.dc->AddColumn("NAME")), "NAME"});
  f.dc->ChangeSorting(s.IndexOf(s.columns[3].Item), soDescending);
  s.Check("start");

  const char* names[] = {"NAME", "CITY", "ID"};
  unsigned state = 7;
  // An ASSERT inside Check leaves only Check, so HasFailure ends the loop at the first bad step.
  for (int step = 0; step < 60 && !testing::Test::HasFailure(); ++step) {
    // The fixed seed makes each run repeat the same steps. With 32-bit unsigned, step 0 gives
    // state 3429651764, hence pick 2, op 0 and name 0: a NAME column renamed to NAME.
    state = state * 1103515245u + 12345u;
    unsigned pick = (state >> 8) % static_cast<unsigned>(s.columns.size());
    unsigned op = (state >> 16) % 4;
    Column& c = s.columns[pick];
    if (op < 2) {
      c.FieldName = names[(state >> 20) % 3];
      f.dc->ChangeFieldName(s.IndexOf(c.Item), Utf8ToString(c.FieldName));
      s.Check("step " + std::to_string(step) + " renamed to " + c.FieldName);
    } else if (op == 2 && s.columns.size() > 2) {
      // c refers into columns, so the controller's item goes first; the erase invalidates c.
      f.dc->RemoveItem(c.Item);
      s.columns.erase(s.columns.begin() + pick);
      // With two columns left, op 2 adds one instead, so tracking never drops below two.
      s.Check("step " + std::to_string(step) + " removed");
    } else {
      const char* name = names[(state >> 20) % 3];
      s.columns.push_back({f.dc->GetItem(f.dc->AddColumn(name)), name});
      s.Check("step " + std::to_string(step) + " added on " + name);
    }
    if (step % 7 == 0) {
      f.data->First();
      f.data->Edit();
      f.data->FieldByName(u"NAME")->SetAsString(S("Z") + IntToStr(step));
      f.data->Post();
      // One edited value must show in every column on NAME.
      s.rows[f.CurrentId()]["NAME"] = f.data->FieldByName(u"NAME")->Value();
      s.Check("step " + std::to_string(step) + " after an edit");
    }
  }
}

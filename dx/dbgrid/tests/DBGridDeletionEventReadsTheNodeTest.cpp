// A grid's OnDeletion reads the record node being deleted, its key and its cell text, when a reload
// frees the nodes and when a record's node goes with its record.
#include "StaffGridTestSupport.h"

namespace {

class DBGridDeletionEventReadsTheNode : public StaffGridTest {
 protected:
  void Watch() {
    grid->OnDeletion = [this](TObject*, TdxTreeListNode* Node) {
      const Variant& key = static_cast<TdxDBTreeListControlNode*>(Node)->KeyValue;
      log += (log.empty() ? "" : " ") + (key.Type() == varNull ? std::string("-") : std::to_string(key.AsInteger())) +
             "/" + StringToUtf8(Node->GetString(0));
    };
  }
  std::string log;
};

TEST_F(DBGridDeletionEventReadsTheNode, NodesFreedByAReload) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"});
  Watch();
  staff->Close();
  Pump();
  EXPECT_EQ(log, "1/A 2/A 3/B 4/B");
}

TEST_F(DBGridDeletionEventReadsTheNode, ARecordDeletedFromTheKeyboard) {
  OpenStaff(kStaffTwoDepartments);
  NewStaffGrid({u"DEPT", u"SAL"},
               [](TdxDBGrid* g) { g->SetOptionsDB(g->OptionsDB() - TdxDBGridOptionsDB{edgoConfirmDelete}); });
  staff->Locate(u"ID", 3, {});
  grid->SetFocus();
  Pump();
  Watch();
  SimulateKeyPress(VK_DELETE, 2);
  Pump();
  EXPECT_NE(log.find("3/B"), std::string::npos) << log;
}

}  // namespace

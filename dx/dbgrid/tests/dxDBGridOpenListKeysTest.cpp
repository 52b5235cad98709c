// With the drop-down list of a cell editor open in the grid, the keys belong to the list and the
// editor: none of them moves the grid to another row or column.

#include <functional>
#include <string>

#include "DbColumnKindsTestSupport.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/tests/dxOpenListKeyCases.h"
#include "platform/win/Input.h"

namespace open_list_keys {

struct TListCase {
  const char* Name;
  std::function<void(DxDBColumnKindsTest&)> MakeGrid;
};


}  // namespace open_list_keys

using namespace open_list_keys;

class DxDBGridOpenListKeysTest : public DxDBColumnKindsTest {
 protected:
  // The grid's row 2 (CODE "zz") with the case's editor open and its list dropped down with Alt+Down.
  TdxInplaceDropDownEdit* OpenList(const TListCase& Case) {
    Case.MakeGrid(*this);
    grid->CreateColumnEx(TdxDBGridColumn::StaticClass(), grid)->SetFieldName(u"NOTE");
    grid->SetOptionsBehavior(grid->OptionsBehavior() + TdxDBGridOptionsBehavior{edgoTabs});
    grid->SetFocusedNode(grid->GetAbsoluteNode(2), 1, true);
    grid->SetFocus();
    Pump();
    Press(VK_F2);
    auto* edit = dynamic_cast<TdxInplaceDropDownEdit*>(grid->InplaceEditor());
    EXPECT_NE(edit, nullptr);
    if (!edit) return nullptr;
    Press(VK_DOWN, 4);
    EXPECT_TRUE(edit->DropDownShown);
    return edit;
  }
  static void Press(UINT Vk, UINT Modifiers = 0) {
    SimulateKeyPress(Vk, Modifiers);
    Pump();
  }
};

TEST_F(DxDBGridOpenListKeysTest, KeysWithTheListOpenNeverMoveTheGrid) {
  const TListCase lists[] = {
      {"pick", [](DxDBColumnKindsTest& T) {
         T.MakeGrid<TdxDBGridPickColumn>(u"CODE", [](TdxDBGridPickColumn* c) { AddListCodes(c->Items()); });
       }},
      {"image", [](DxDBColumnKindsTest& T) {
         T.MakeGrid<TdxDBGridImageColumn>(u"CODE", [](TdxDBGridImageColumn* c) {
           AddListCodes(c->Values());
           AddListCodes(c->Descriptions());
         });
       }},
  };
  for (const TListCase& list : lists) {
    for (const TOpenListKey& key : kOpenListKeys) {
      SCOPED_TRACE(std::string(list.Name) + " " + key.Name);
      TdxInplaceDropDownEdit* edit = OpenList(list);
      if (!edit || !edit->DropDownShown) return;
      Press(key.Vk, key.Modifiers);
      EXPECT_EQ(grid->GetFocusedAbsoluteIndex(), 2);
      EXPECT_EQ(grid->GetFocusedColumn(), 1);
      EXPECT_EQ(grid->State(), tsEditing) << "the editor stays open";
      EXPECT_EQ(grid->InplaceEditor(), edit);
      EXPECT_EQ(edit->DropDownShown, key.ListStaysOpen);
      if (edit->DropDownShown) Press(VK_ESCAPE);
      Press(VK_ESCAPE);
      if (kinds->State() != dsBrowse) kinds->Cancel();
    }
  }
}

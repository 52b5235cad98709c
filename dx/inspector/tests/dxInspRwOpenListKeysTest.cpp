// With the drop-down list of a row's editor open, the keys belong to the list and the editor: none
// of them moves the inspector to another row.

#include <functional>
#include <string>

#include "InspectorTestSupport.h"
#include "dx/editors/dxDropDownEdit.h"
#include "dx/editors/tests/dxOpenListKeyCases.h"
#include "dx/inspector/dxInspRwImage.h"
#include "dx/inspector/dxInspRwPick.h"

namespace inspector_open_list_keys {

// Sends keys to a dropped-down list and checks that the inspector stays on its row. OpenList
// builds a three-row form, opens the middle row's editor and drops its list. The test then goes
// through a shared table of keys for a pick row and an image row, and the table says for each key
// whether the list should still be open afterwards. Every key gets a new form, so what one key
// does cannot affect the next.
class TListInspector : public TCustomdxInspectorControl {
 public:
  using TCustomdxInspectorControl::TCustomdxInspectorControl;
};


}  // namespace inspector_open_list_keys

using namespace inspector_open_list_keys;

class DxInspRwOpenListKeysTest : public InspectorTest {
 protected:
  // Three rows, the list row in the middle with its editor open and its list dropped down.
  TdxInplaceDropDownEdit* OpenList(TClass RowClass, const std::function<void(TdxInspectorRow*)>& SetUp) {
    delete form_;
    form_ = nullptr;
    insp_ = PlaceOnForm<TListInspector>(300, 200);
    // With inoTabs set Tab is a row key too, so a Tab that got past the list would change the
    // focused row.
    insp_->SetOptionFlags(insp_->OptionFlags() | (1u << inoTabs));
    for (int i = 0; i < 3; ++i) {
      TdxInspectorRow* row = insp_->AddRowOfClass(i == 1 ? RowClass : TdxInspectorTextRow::StaticClass());
      row->SetCaption(u"row " + IntToStr(i));
      // The list is filled before the text is assigned and before the editor is opened.
      if (i == 1) SetUp(row);
      row->SetEditText(u"zz");
    }
    form_->Show();
    Pump();
    insp_->SetFocus();
    insp_->SetFocusedNode(insp_->GetNodeByAbsoluteIndex(1));
    insp_->ShowEditor();
    Pump();
    auto* edit = dynamic_cast<TdxInplaceDropDownEdit*>(insp_->InplaceEditor());
    EXPECT_NE(edit, nullptr);
    // EXPECT_NE does not stop the function, so a null editor has to be turned back here before it
    // is used.
    if (!edit) return nullptr;
    Key(VK_DOWN, 4);
    EXPECT_TRUE(edit->DropDownShown);
    return edit;
  }
  TListInspector* insp_ = nullptr;
};

TEST_F(DxInspRwOpenListKeysTest, KeysWithTheListOpenNeverMoveTheInspector) {
  struct TListCase {
    const char* Name;
    TClass RowClass;
    std::function<void(TdxInspectorRow*)> SetUp;
  } lists[] = {
      {"pick", TdxInspectorTextPickRow::StaticClass(),
       [](TdxInspectorRow* r) { AddListCodes(static_cast<TdxInspectorPickRow*>(r)->Items()); }},
      {"image", TdxInspectorTextImageRow::StaticClass(),
       [](TdxInspectorRow* r) {
         // The same codes serve as values and as descriptions, so the two lists match entry by
         // entry.
         AddListCodes(static_cast<TdxInspectorImageRow*>(r)->Values());
         AddListCodes(static_cast<TdxInspectorImageRow*>(r)->Descriptions());
       }},
  };
  for (const TListCase& list : lists) {
    for (const TOpenListKey& key : kOpenListKeys) {
      SCOPED_TRACE(std::string(list.Name) + " " + key.Name);
      TdxInplaceDropDownEdit* edit = OpenList(list.RowClass, list.SetUp);
      // OpenList has already reported the failure; the return ends the whole test, not just this
      // key.
      if (!edit || !edit->DropDownShown) return;
      Key(key.Vk, key.Modifiers);
      EXPECT_EQ(insp_->GetFocusedAbsoluteIndex(), 1);
      // Compares the editor object itself, so an editor closed and replaced by another would fail
      // too.
      EXPECT_EQ(insp_->InplaceEditor(), edit) << "the editor stays open";
      EXPECT_TRUE(edit->IsVisible());
      EXPECT_EQ(edit->DropDownShown, key.ListStaysOpen);
      // A list the key left open is closed before the next OpenList deletes the form beneath it.
      if (edit->DropDownShown) Key(VK_ESCAPE);
    }
  }
}

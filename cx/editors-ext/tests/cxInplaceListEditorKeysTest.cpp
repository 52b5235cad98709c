// The lookup combo box, the image combo box, the hyperlink edit and the BLOB edit in place in a
// container: with the list closed, Up and Down belong to the container and leave the value; with the
// list open, its keys stay with it and Enter takes the row moved to; the hyperlink's start key starts
// the link and nothing else.
#include <algorithm>
#include <functional>
#include <memory>

#include "cx/editors-ext/cxBlobEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxImageComboBox.h"
#include "cx/editors-ext/tests/cxLookupComboOnForm.h"
#include "cx/editors/tests/cxInplaceHost.h"

namespace cx_inplace_list_editor_keys_test {

constexpr UINT kAlt = 4;
constexpr UINT kCtrl = 2;

class CxInplaceListEditorKeysTest : public CxLookupComboOnFormTest {
 protected:
  static bool Given(const TInplaceHost& AHost, WORD AKey) {
    return std::count(AHost.containerKeys.begin(), AHost.containerKeys.end(), AKey) > 0;
  }

  // With the list closed Up and Down go to the container; Alt+Down opens the list, Down moves in it
  // and Enter takes that row, none of them reaching the container.
  void CheckListKeys(TcxCustomEditProperties* ACell, const Variant& AFirst, const Variant& ASecond) {
    TForm* f = MakeForm();
    f->Show();
    Pump();
    TInplaceHost host(f);
    auto* edit = static_cast<TcxCustomDropDownEdit*>(host.Open(ACell, AFirst));
    ASSERT_TRUE(edit->IsInplace());
    for (UINT key : {VK_DOWN, VK_UP}) {
      host.containerKeys.clear();
      Key(key);
      EXPECT_TRUE(Given(host, static_cast<WORD>(key))) << key;
      EXPECT_EQ(AFirst, edit->EditValue()) << key;
    }
    host.containerKeys.clear();
    Key(VK_DOWN, kAlt);
    ASSERT_TRUE(edit->DroppedDown());
    Key(VK_DOWN);
    Key(VK_RETURN);
    EXPECT_FALSE(edit->DroppedDown());
    EXPECT_EQ(ASecond, edit->EditValue());
    EXPECT_TRUE(host.containerKeys.empty()) << "first key given: " << host.containerKeys.front();
  }
};

TEST_F(CxInplaceListEditorKeysTest, LookupCombo) {
  MakeList({u"Alpha", u"Beta", u"Gamma"});
  TcxLookupComboBoxProperties cell(nullptr);
  cell.SetKeyFieldNames(u"ID");
  cell.SetListFieldNames(u"NAME");
  cell.SetListSource(source.get());
  CheckListKeys(&cell, Variant(1), Variant(2));
}

TEST_F(CxInplaceListEditorKeysTest, ImageCombo) {
  TcxImageComboBoxProperties cell(nullptr);
  cell.Items()->Add(u"Alpha", 10, -1);
  cell.Items()->Add(u"Beta", 20, -1);
  CheckListKeys(&cell, Variant(10), Variant(20));
}

TEST_F(CxInplaceListEditorKeysTest, BlobMemoKeepsItsKeysWhileOpen) {
  TcxBlobEditProperties cell(nullptr);
  cell.SetBlobEditKind(bekMemo);
  TForm* f = MakeForm();
  f->Show();
  Pump();
  TInplaceHost host(f);
  auto* edit = static_cast<TcxCustomDropDownEdit*>(host.Open(&cell, u"line"));
  host.containerKeys.clear();
  Key(VK_DOWN);
  EXPECT_TRUE(Given(host, VK_DOWN)) << "closed: the container moves on";
  host.containerKeys.clear();
  Key(VK_DOWN, kAlt);
  ASSERT_TRUE(edit->DroppedDown());
  Key(VK_END);
  SimulateText(u"s");
  Key(VK_RETURN);  // the memo wants returns
  Key(VK_DOWN);
  EXPECT_TRUE(edit->DroppedDown());
  Key(VK_RETURN, kCtrl);  // Ctrl+Enter saves and closes
  EXPECT_FALSE(edit->DroppedDown());
  EXPECT_EQ(Variant(u"lines\r\n"), edit->EditValue());
  EXPECT_TRUE(host.containerKeys.empty()) << "first key given: " << host.containerKeys.front();
}

TEST_F(CxInplaceListEditorKeysTest, HyperLinkStartKeyStartsTheLinkOnly) {
  TcxHyperLinkEditProperties cell(nullptr);
  int started = 0;
  cell.OnStartClick = [&](TObject*) { ++started; };
  TForm* f = MakeForm();
  f->Show();
  Pump();
  TInplaceHost host(f);
  host.Open(&cell, u"www.example.org");
  host.containerKeys.clear();
  Key(VK_RETURN, kCtrl);
  EXPECT_EQ(1, started);
  EXPECT_FALSE(Given(host, VK_RETURN));
  Key(VK_DOWN);
  EXPECT_TRUE(Given(host, VK_DOWN));
  EXPECT_EQ(1, started);
}

}  // namespace cx_inplace_list_editor_keys_test

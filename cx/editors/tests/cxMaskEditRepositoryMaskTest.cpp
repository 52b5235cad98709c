// A mask edit that takes its mask from a repository item: the item's mask changed while the user
// types re-masks the text, and the item freed under the focused edit leaves it typing through its
// own settings.
#include <gtest/gtest.h>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/tests/cxPlacedEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "platform/classes/ClassRegistry.h"
#include "platform/win/Shell.h"

namespace mask_repository {

// A repository item that supplies mask properties, and a test that puts one behind a focused edit
// for a standard and a completing mask. The edit follows the item while it is linked: its mask
// shapes the typing, and a new mask set on the item reshapes the text already there. Deleting the
// item must clear the edit's link and return it to its own settings, which have no mask, so typing
// goes on freely.
class TMaskRepositoryItem : public TcxEditRepositoryItem {
  TRENVIK_CLASS(TMaskRepositoryItem, TcxEditRepositoryItem);

 public:
  // CreateProperties is called in this constructor because, while the base constructor runs, a
  // virtual call would not yet reach the GetPropertiesClass below.
  explicit TMaskRepositoryItem(TComponent* AOwner) : TcxEditRepositoryItem(AOwner) { CreateProperties(); }
  TClass GetPropertiesClass() override { return TcxMaskEditProperties::StaticClass(); }
  // The cast relies on GetPropertiesClass naming a mask properties class.
  TcxCustomMaskEditProperties* MaskProperties() { return static_cast<TcxCustomMaskEditProperties*>(Properties()); }
};

}  // namespace mask_repository

TRENVIK_IMPLEMENT_CLASS(mask_repository::TMaskRepositoryItem)

namespace mask_repository {

class MaskEditRepositoryMask : public CxControlsTest {};

TEST_F(MaskEditRepositoryMask, ItemMaskFollowedWhileTypingAndItemFreedUnderTheEdit) {
  for (const TcxEditMaskKind kind : {emkStandard, emkRegExprEx}) {
    SCOPED_TRACE(static_cast<int>(kind));
    TForm* form = MakeForm();
    auto* repository = new TcxEditRepository(form);
    auto* item = static_cast<TMaskRepositoryItem*>(
        repository->CreateItemEx(TMaskRepositoryItem::StaticClass(), form));
    item->MaskProperties()->SetBeepOnError(true);
    item->MaskProperties()->SetMaskKind(kind);
    item->MaskProperties()->SetEditMask(kind == emkStandard ? u"(999)000" : u"\\d\\d-\\d\\d");
    auto* edit = PlacedEdit<TcxMaskEdit>(form);
    edit->SetRepositoryItem(item);
    ShowFocused(form, edit);
    Key(VK_HOME);
    SimulateText(u"12");
    Pump();
    EXPECT_EQ(edit->Text(), String(kind == emkStandard ? u"(12_)___" : u"12-"));

    // The typed 12 is kept and only the literals change: (12_)___ becomes 12-__, and 12- becomes
    // 12. with the newly forced dot.
    item->MaskProperties()->SetEditMask(kind == emkStandard ? u"00-00" : u"\\d\\d\\.\\d\\d");
    Pump();
    EXPECT_EQ(edit->Text(), String(kind == emkStandard ? u"12-__" : u"12."));

    // The item had beeping on errors switched on, so an x still checked against its mask would
    // raise this count.
    const int beeps = MessageBeepCount();
    delete item;
    Pump();
    EXPECT_EQ(edit->RepositoryItem(), nullptr);
    EXPECT_FALSE(edit->IsMasked());
    Key(VK_END);
    SimulateText(u"x");
    Pump();
    EXPECT_EQ(edit->Text().back(), u'x');
    EXPECT_EQ(MessageBeepCount(), beeps);
    Forget(form);
    delete form;
  }
}

}  // namespace mask_repository

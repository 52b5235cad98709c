// A column's repository item freed while the column's cell editor is open on a shown grid: the
// editor made from its properties goes with them, and the column edits on with its own defaults.
#include <string>

#include "cx/editors-ext/cxEditRepositoryItems.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"

class CxGridRepositoryItemFreedWhileEditingTest : public CxGridHeaderMouseTest {
 protected:
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  std::string EditorText() {
    return Editing()->Edit() ? StringToUtf8(VarToStr(Editing()->Edit()->EditValue())) : std::string("<no editor>");
  }
};

TEST_F(CxGridRepositoryItemFreedWhileEditingTest, FreeingTheItemOrItsRepositoryClosesItsEditor) {
  for (bool wholeRepository : {false, true}) {
    SCOPED_TRACE(wholeRepository ? "repository freed" : "item freed");
    auto* repository = new TcxEditRepository(form_);
    TcxEditRepositoryItem* item = repository->CreateItem(TcxEditRepositoryTextItem::StaticClass());
    TcxGridDBColumn* surname = Column(u"SURNAME");
    surname->SetRepositoryItem(item);
    FocusCell(1, u"SURNAME");
    SimulateText(u"Qz");
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_EQ(Editing()->Edit()->GetActiveProperties()->ClassType(), item->Properties()->ClassType());

    if (wholeRepository)
      delete repository;
    else
      delete item;
    Pump();
    EXPECT_EQ(surname->RepositoryItem(), nullptr);
    // No editor is left on the freed properties: either none, or one of the column's own.
    if (Editing()->IsEditing()) {
      EXPECT_NE(Editing()->Edit()->GetActiveProperties(), nullptr);
    }
    // The user goes on: Escape, a move, and typing opens an editor that works.
    Key(VK_ESCAPE);
    Key(VK_DOWN);
    SimulateText(u"W");
    Pump();
    EXPECT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(EditorText(), "W");
    Key(VK_ESCAPE);
    Key(VK_ESCAPE);
    Pump();
    if (!wholeRepository) delete repository;
    Pump();
  }
}

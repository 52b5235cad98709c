// Header drags started while a cell editor is open: the editor closes keeping the typed value in
// the record, and an always-shown editor follows its cell to the place the header drag gave it.
#include <string>
#include <vector>

#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridHeaderMouseTestUtil.h"
#include "platform/win/Input.h"

namespace header_drag_editor_test {

class CxGridHeaderDragBesideEditorTest : public CxGridHeaderMouseTest {
 protected:
  TcxGridEditingController* Editing() { return view_->Controller()->EditingController(); }
  std::vector<std::string> HeaderOrder() {
    std::vector<std::string> order;
    for (int i = 0; i < view_->VisibleItemCount(); ++i)
      order.push_back(StringToUtf8(static_cast<TcxGridDBColumn*>(view_->VisibleItems(i))->DataBinding()->FieldName()));
    return order;
  }
  // Belov's city as the database holds it.
  std::string StoredCity() {
    auto* query = new TADOQuery(form_);
    query->SetConnection(connection_);
    query->SQL()->SetText(u"SELECT CITY FROM PEOPLE WHERE SURNAME = 'Belov'");
    query->Open();
    const std::string city = StringToUtf8(query->FieldByName(u"CITY")->AsString());
    delete query;
    return city;
  }
  // Belov's city cell with its editor open and "Lyon" typed over the text.
  void TypeIntoBelovsCity() {
    FocusCell(1, u"CITY");
    Key(VK_RETURN);
    ASSERT_TRUE(Editing()->IsEditing());
    SimulateText(u"Lyon");
    Pump();
    ASSERT_EQ(static_cast<TcxCustomTextEdit*>(Editing()->Edit())->Text(), u"Lyon");
  }
};

TEST_F(CxGridHeaderDragBesideEditorTest, AHeaderMovedWhileTheEditorIsOpenKeepsTheTypedValue) {
  TypeIntoBelovsCity();
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{(surname.left + surname.right) / 2, MiddleY(surname)}, POINT{id.left + 3, MiddleY(id)});
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(HeaderOrder(), (std::vector<std::string>{"SURNAME", "ID", "CITY"}));
  EXPECT_EQ(FocusedText(u"CITY"), "Lyon");
  EXPECT_EQ(StoredCity(), "Tver") << "the record is still being edited";
  Key(VK_DOWN);
  EXPECT_EQ(StoredCity(), "Lyon") << "leaving the record posts it";
}

// Esc cuts the drag short; the Esc that ends the drag then also reaches the view, which cancels
// the edited record (the value typed before the drag goes with it).
TEST_F(CxGridHeaderDragBesideEditorTest, EscCuttingAHeaderDragShortClosesTheEditorAndMovesNothing) {
  TypeIntoBelovsCity();
  const RECT id = HeaderBounds(u"ID");
  const RECT surname = HeaderBounds(u"SURNAME");
  const POINT to{id.left + 3, MiddleY(id)};
  DragTo(POINT{(surname.left + surname.right) / 2, MiddleY(surname)}, to);
  Key(VK_ESCAPE);
  Up(view_->Site(), to.x, to.y);
  Pump();
  EXPECT_FALSE(Editing()->IsEditing());
  EXPECT_EQ(HeaderOrder(), (std::vector<std::string>{"ID", "SURNAME", "CITY"}));
  EXPECT_EQ(view_->DataController()->GetEditState(), 0);
  EXPECT_EQ(StoredCity(), "Tver");
}

TEST_F(CxGridHeaderDragBesideEditorTest, AnAlwaysShownEditorFollowsItsCellAfterTheHeaderLeftOfItIsSized) {
  view_->OptionsBehavior()->SetAlwaysShowEditor(true);
  FocusCell(1, u"CITY");
  ASSERT_TRUE(Editing()->IsEditing());
  ASSERT_NE(Editing()->Edit(), nullptr);
  const int editLeft = Editing()->Edit()->Left();
  const int editWidth = Editing()->Edit()->Width();
  const RECT surname = HeaderBounds(u"SURNAME");
  DragAndDrop(POINT{surname.right - 1, MiddleY(surname)}, POINT{surname.right + 39, MiddleY(surname)});
  ASSERT_EQ(Column(u"SURNAME")->Width(), 140);
  ASSERT_TRUE(Editing()->IsEditing());
  EXPECT_EQ(Editing()->EditingItem(), Column(u"CITY"));
  EXPECT_EQ(Editing()->Edit()->Left(), editLeft + 40);
  EXPECT_EQ(Editing()->Edit()->Width(), editWidth);
  const RECT city = HeaderBounds(u"CITY");
  EXPECT_EQ(city.left, HeaderBounds(u"SURNAME").right);
  EXPECT_GE(Editing()->Edit()->Left(), city.left);
  EXPECT_LE(Editing()->Edit()->Left() + Editing()->Edit()->Width(), city.right);
}

}  // namespace header_drag_editor_test

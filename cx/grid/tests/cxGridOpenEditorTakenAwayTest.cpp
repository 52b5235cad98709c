// The column of an open cell editor, holding typed text, loses its editor while the user types: its
// editor properties are replaced or the column is freed. The editor closes without writing the
// typed text, the grid keeps the keyboard and the next key opens an editor again.
#include <functional>
#include <utility>

#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxTextEdit.h"
#include "cx/grid/cxGridEditingController.h"
#include "cx/grid/cxGridTableController.h"
#include "cx/grid/tests/cxGridDBTestUtil.h"
#include "platform/win/Input.h"

namespace {

class CxGridOpenEditorTakenAwayTest : public CxGridDBTableViewTest {
 protected:
  void SetUp() override {
    CxGridDBTableViewTest::SetUp();
    ShowPlainRows(40, 100, 80, 360, 260);
    view_->Site()->SetFocus();
    Pump();
    view_->DataController()->ChangeFocusedRowIndex(0);
    Pump();
  }
  TcxGridTableController* Controller() { return view_->Controller(); }
  TcxGridEditingController* Editing() { return Controller()->EditingController(); }
  String EditorText() {
    auto* edit = dynamic_cast<TcxCustomTextEdit*>(Editing()->Edit());
    return edit ? edit->Text() : String(u"<no text editor>");
  }
};

TEST_F(CxGridOpenEditorTakenAwayTest, TheEditorClosesUnpostedAndTheNextKeyOpensOneAgain) {
  const std::pair<const char*, std::function<void()>> takeAways[] = {
      {"properties replaced",
       [this] { Column(u"SURNAME")->SetPropertiesClass(TcxMaskEditProperties::StaticClass()); }},
      {"column freed", [this] { delete Column(u"SURNAME"); }},
  };
  for (const auto& [name, takeAway] : takeAways) {
    SCOPED_TRACE(name);
    Controller()->SetFocusedItem(Column(u"SURNAME"));
    SimulateText(u"Zeta");
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    ASSERT_EQ(EditorText(), u"Zeta");
    takeAway();
    Pump();
    EXPECT_FALSE(Editing()->IsEditing());
    EXPECT_EQ(Editing()->Edit(), nullptr);
    EXPECT_EQ(people_->FieldByName(u"SURNAME")->AsString(), u"Orlova") << "the typed text is not written";
    EXPECT_TRUE(view_->Site()->Focused()) << "the grid keeps the keyboard";

    // A key opens the focused cell's editor again (of the replaced properties' kind).
    Controller()->SetFocusedItem(Column(u"SURNAME") ? Column(u"SURNAME") : Column(u"CITY"));
    SimulateText(kTypedEmoji);
    Pump();
    ASSERT_TRUE(Editing()->IsEditing());
    EXPECT_EQ(EditorText(), String(kTypedEmoji));
    Key(VK_ESCAPE);
    EXPECT_FALSE(Editing()->IsEditing());
  }
}

}  // namespace

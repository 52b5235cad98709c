// An editor freed by the handler of its own event (a link that closes its panel, a choice that
// rebuilds the page): the gesture that raised the event ends without touching the freed editor,
// and the form goes on taking input.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/editors-ext/cxHyperLinkEdit.h"
#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors-ext/cxRadioGroup.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"

namespace {

// Runs a table of mouse and key gestures, each raising an event whose handler deletes the editor
// while that event is still being handled. A row's Make places the editor and wires its event to
// AFree; its Gesture then sends the input. The test loop supplies AFree, which counts and deletes,
// and afterwards uses a second editor on the same form.
class CxEditorFreedFromItsOwnEventTest : public CxControlsTest {};

// Gesture gets a plain TControl* and casts it back where it needs more, so it must match the class
// that Make of the same row created.
struct FreedCase {
  const char* Case;
  // Places the editor on the form and makes its event free it (calling AFree).
  std::function<TControl*(TForm*, std::function<void(TControl*)> AFree)> Make;
  // The user's gesture that raises the event.
  std::function<void(TControl*)> Gesture;
};

TEST_F(CxEditorFreedFromItsOwnEventTest, GestureEndsCleanlyWhenTheHandlerFreesTheEditor) {
  const std::vector<FreedCase> cases = {
      {"hyperlink started by a double click",
       [](TForm* f, auto AFree) -> TControl* {
         auto* e = Add<TcxHyperLinkEdit>(f, 10, 10, 160, 21);
         e->SetEditValue(Variant(u"report.txt"));
         // AFree is captured by value, since the parameter of Make is gone by the time the event
         // fires.
         e->ActiveProperties()->OnStartClick = [e, AFree](TObject*) { AFree(e); };
         return e;
       },
       [](TControl* c) {
         // The point is worked out once, before the first click, so nothing reads c after the
         // handler has deleted it.
         const POINT p = At(c, 20, 10);
         SimulateClick(TSimButton::Left, p);
         SimulateClick(TSimButton::Left, p);
         Pump();
       }},
      {"hyperlink started by its key",
       [](TForm* f, auto AFree) -> TControl* {
         auto* e = Add<TcxHyperLinkEdit>(f, 10, 10, 160, 21);
         e->SetEditValue(Variant(u"report.txt"));
         e->ActiveProperties()->OnStartClick = [e, AFree](TObject*) { AFree(e); };
         return e;
       },
       [](TControl* c) {
         static_cast<TWinControl*>(c)->SetFocus();
         Pump();
         // The 2 holds Ctrl, so this is Ctrl+Enter.
         Key(VK_RETURN, 2);
       }},
      {"hyperlink started by a single click",
       [](TForm* f, auto AFree) -> TControl* {
         auto* e = Add<TcxHyperLinkEdit>(f, 10, 10, 160, 21);
         e->SetEditValue(Variant(u"report.txt"));
         e->ActiveProperties()->SetSingleClick(true);
         e->ActiveProperties()->OnStartClick = [e, AFree](TObject*) { AFree(e); };
         return e;
       },
       [](TControl* c) {
         SimulateClick(TSimButton::Left, At(c, 20, 10));
         Pump();
       }},
      {"MRU ellipsis clicked by its key",
       [](TForm* f, auto AFree) -> TControl* {
         auto* e = Add<TcxMRUEdit>(f, 10, 10, 160, 21);
         e->ActiveProperties()->OnEllipsisClick = [e, AFree](TObject*) { AFree(e); };
         return e;
       },
       [](TControl* c) {
         static_cast<TWinControl*>(c)->SetFocus();
         Pump();
         Key(VK_RETURN, 2);
       }},
      {"button edit button clicked by the mouse",
       [](TForm* f, auto AFree) -> TControl* {
         auto* e = Add<TcxButtonEdit>(f, 10, 10, 160, 21);
         e->ActiveProperties()->OnButtonClick = [e, AFree](TObject*, int) { AFree(e); };
         return e;
       },
       [](TControl* c) {
         // Six pixels in from the right edge lands on the button: x is 154 in an editor 160 wide.
         SimulateClick(TSimButton::Left, At(c, c->Width() - 6, c->Height() / 2));
         Pump();
       }},
      {"radio group choice clicked",
       [](TForm* f, auto AFree) -> TControl* {
         auto* g = Add<TcxRadioGroup>(f, 10, 10, 200, 120);
         g->Properties()->Items()->Add(u"one", Variant(1.0));
         g->Properties()->Items()->Add(u"two", Variant(2.0));
         g->OnClick = [g, AFree](TObject*) { AFree(g); };
         return g;
       },
       [](TControl* c) {
         // Buttons counts from 0, so this is "two". The click goes to a button of the group, while
         // the handler deletes the group itself.
         auto* second = static_cast<TcxRadioGroup*>(c)->Buttons(1);
         SimulateClick(TSimButton::Left, At(second, 8, second->Height() / 2));
         Pump();
       }},
  };
  for (const FreedCase& c : cases) {
    SCOPED_TRACE(c.Case);
    TForm* form = MakeForm();
    // Stands clear of every row's editor; the lowest, the radio group, ends at 10 + 120 = 130.
    auto* after = Add<TcxButtonEdit>(form, 10, 200, 160, 21);
    int freed = 0;
    TControl* editor = c.Make(form, [&freed](TControl* AEditor) {
      ++freed;
      delete AEditor;
    });
    form->Show();
    Pump();
    // Keeps a click of the previous row from pairing with this one into a double click.
    clock_->Advance(1000);
    c.Gesture(editor);
    Pump();
    // After the gesture the editor pointer dangles, so only the counter can be checked.
    EXPECT_EQ(freed, 1);
    // The form goes on: a click and typing reach another editor.
    Click(after, 20, 10);
    SimulateText(u"ok");
    Pump();
    EXPECT_EQ(StringToUtf8(after->Text()), "ok");
  }
}

}  // namespace

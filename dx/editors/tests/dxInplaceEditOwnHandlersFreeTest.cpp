// Handlers of the base editor's and the text editor's own events (validation, mouse enter and
// leave, selection change) that free the editor, or its whole form, while the user's key or mouse
// move is still being handled: nothing of the editor is touched afterwards.
#include "dx/editors/dxMaskEdit.h"
#include "dx/editors/dxMemoEdit.h"
#include "dx/editors/tests/dxEditorsTestSupport.h"
#include "platform/classes/WeakComponent.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

// One way of firing an event of the editor. wireAndAct gets the freeing action as a parameter, so
// the same case serves for freeing the editor and for freeing its form.
struct TDxOwnHandlerCase {
  const char* name;
  // Wires Free to the event and does what fires it.
  std::function<void(TdxInplaceTextEdit*, std::function<void()> Free, DxEditorsTest*)> wireAndAct;
  // Compared with the number of exceptions recorded during the run: 1 for the two cases that set
  // Accept to false, 0 for the others, which leave it out.
  size_t errorsShown = 0;  // a refusal is still reported, an acceptance is silent
};

class DxOwnHandlersFreeTest : public DxEditorsTest {
 public:
  // The clock is moved first, so that the move comes later than the input before it. Without the
  // run until idle the enter and leave handlers would not have been called when this returns.
  void MoveTo(POINT P) {
    clock_->Advance(50);
    SimulateMouseMove(P);
    RunUntilIdle();  // the mouse's entering and leaving are found when the loop goes idle
  }
};

TEST_F(DxOwnHandlersFreeTest, EditorOrItsFormFreedFromItsOwnHandler) {
  using Free = std::function<void()>;
  const TDxOwnHandlerCase cases[] = {
      {"OnValidate refusing on Down",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest*) {
         // Accept is written before free(), and nothing follows free(): the handler is stored in
         // the editor, so its own captures may be gone once the editor is.
         e->OnValidate = [free](TObject*, String&, bool& Accept) {
           Accept = false;
           free();
         };
         Type("x");
         Key(VK_DOWN);
       },
       1},
      {"OnValidate accepting on Tab",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest*) {
         e->OnValidate = [free](TObject*, String&, bool&) { free(); };
         Type("x");
         Key(VK_TAB);
       }},
      {"OnValidate of a masked text on Enter",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest*) {
         // The cast holds because the loop below makes a TdxInplaceMaskEdit for every case, though
         // the cases take it as a text editor.
         static_cast<TdxInplaceMaskEdit*>(e)->SetEditMask(u"ccc;0;_");
         e->OnValidate = [free](TObject*, String&, bool& Accept) {
           Accept = false;
           free();
         };
         // Home puts the caret at the first of the mask's three places, so that "abc" fills them
         // from the start and the text counts as changed when Enter asks for validation.
         Key(VK_HOME);
         Type("abc");
         Key(VK_RETURN);
       },
       1},
      {"OnSelectionChange on Shift+Left",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest*) {
         Key(VK_END);
         // Wired after End, since moving the caret may itself change the selection and would free
         // the editor before Shift+Left, the key under test.
         e->OnSelectionChange = [free](TObject*) { free(); };
         Key(VK_LEFT, 1);
       }},
      {"OnSelectionChange on typing",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest*) {
         e->OnSelectionChange = [free](TObject*) { free(); };
         Type("q");
       }},
      {"OnMouseEnter",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest* t) {
         e->OnMouseEnter = [free](TObject*) { free(); };
         static_cast<DxOwnHandlersFreeTest*>(t)->MoveTo(e->ClientToScreen(POINT{5, 5}));
       }},
      {"OnMouseLeave",
       [](TdxInplaceTextEdit* e, Free free, DxEditorsTest* t) {
         auto* self = static_cast<DxOwnHandlersFreeTest*>(t);
         // The mouse has to be inside first, or there is nothing to leave. The leave handler is
         // set between the two moves, so it is the second that frees the editor.
         self->MoveTo(e->ClientToScreen(POINT{5, 5}));
         e->OnMouseLeave = [free](TObject*) { free(); };
         self->MoveTo(POINT{1000, 700});
       }},
  };
  // Every case runs twice, on a new host and editor each time, because the run before has
  // destroyed its own. SCOPED_TRACE names the case and what was freed.
  for (const TDxOwnHandlerCase& c : cases) {
    for (bool wholeForm : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.name << (wholeForm ? ", form freed" : ", editor freed"));
      auto* edit = ShowOnNewHost<TdxInplaceMaskEdit>([](TdxInplaceMaskEdit* e) {
        e->SetEditValue(Variant(String(u"ab")));
        e->SetActive(true);
      });
      // The raw pointer dangles once the handler has run. The weak reference can still be asked,
      // and it shows that the editor is really gone.
      TWeakComponent<TdxInplaceMaskEdit> weak(edit);
      bool freed = false;
      c.wireAndAct(
          edit,
          [&, edit] {
            // An event may fire again while the editor is going. The flag is set before the
            // freeing, so a nested or later call returns at once and does not free the same
            // pointer twice.
            if (freed) return;
            freed = true;
            FreeEditorOrItsForm(edit, wholeForm);
          },
          this);
      Pump();
      EXPECT_TRUE(freed);
      EXPECT_FALSE(weak);
      EXPECT_EQ(exceptions_.size(), c.errorsShown);
      // The list of exceptions is shared by the runs of this test, so it is emptied for the next
      // count.
      exceptions_.clear();
    }
  }
}

}  // namespace

namespace {
TEST_F(DxOwnHandlersFreeTest, MouseEnterAndLeaveAreHeard) {
  auto* edit = ShowOnNewHost<TdxInplaceTextEdit>();
  int enters = 0, leaves = 0;
  edit->OnMouseEnter = [&](TObject*) { ++enters; };
  edit->OnMouseLeave = [&](TObject*) { ++leaves; };
  MoveTo(edit->ClientToScreen(POINT{5, 5}));
  // A second move within the editor must not count as entering again, so one enter is expected
  // after two moves. Selected() follows the mouse: true inside, false once it has left.
  MoveTo(edit->ClientToScreen(POINT{8, 6}));
  EXPECT_EQ(enters, 1);
  EXPECT_TRUE(edit->Selected());
  MoveTo(POINT{1000, 700});
  EXPECT_EQ(leaves, 1);
  EXPECT_FALSE(edit->Selected());
}
}  // namespace

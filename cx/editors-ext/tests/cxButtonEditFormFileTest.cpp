// What a button edit keeps in a form file (its buttons among it), and the control events that the
// form file binds: the mouse entering and leaving the edit, and a docking drag.
#include <memory>
#include <vector>

#include "cx/editors-ext/cxButtonEdit.h"
#include "cx/foundation/tests/cxControlsTestUtil.h"
#include "cx/foundation/tests/cxFormTextTestUtil.h"
#include "platform/classes/Published.h"

namespace {

// Reads a form from text and checks what its button edit took from it, then drives the mouse and a
// docking drag to see which bound handlers run. Each handler of the form appends its own words to
// Heard, so a test compares both which events came and in what order. ReadForm creates the form,
// fills it from the text, shows it and pumps the messages; the fixture keeps it alive until
// TearDown, so the plain pointers it returns stay usable through a test. The event tests empty
// Heard just before the part they measure.
class TButtonEditForm : public TForm {
  TRENVIK_CLASS(TButtonEditForm, TForm);

 public:
  explicit TButtonEditForm(TComponent* AOwner) : TForm(AOwner) {}
  TcxButtonEdit* Edit1 = nullptr;
  std::vector<String> Heard;
  void Edit1MouseEnter(TObject*) { Heard.push_back(u"enter"); }
  void Edit1MouseLeave(TObject*) { Heard.push_back(u"leave"); }
  void Edit1StartDock(TObject*, TDragObject*&) { Heard.push_back(u"start dock"); }
  void Edit1EndDock(TObject*, TObject*, int, int) { Heard.push_back(u"end dock"); }
};

}  // namespace

// The quoted names are the ones the form text uses, as in "object Edit1" and "OnStartDock =
// Edit1StartDock". Renaming one here means changing kFormWithTwoButtons too.
TRENVIK_PUBLISHED(TButtonEditForm) {
  P.Field("Edit1", &TButtonEditForm::Edit1);
  P.Method("Edit1MouseEnter", &TButtonEditForm::Edit1MouseEnter);
  P.Method("Edit1MouseLeave", &TButtonEditForm::Edit1MouseLeave);
  P.Method("Edit1StartDock", &TButtonEditForm::Edit1StartDock);
  P.Method("Edit1EndDock", &TButtonEditForm::Edit1EndDock);
}

namespace {

class CxButtonEditFormFileTest : public CxControlsTest {
 protected:
  // The forms go before the base fixture is torn down. Left to the member's destructor, they would
  // outlive TearDown and be destroyed only after the base had finished its own.
  void TearDown() override {
    forms_.clear();
    CxControlsTest::TearDown();
  }
  // A form read from AText, shown.
  TButtonEditForm* ReadForm(const String& AText) {
    // The vector holds pointers, so when a second form makes it grow only the pointers move. A
    // form returned earlier stays where it was, which the round trip below needs.
    forms_.push_back(std::make_unique<TButtonEditForm>(nullptr));
    TButtonEditForm* form = forms_.back().get();
    ReadFormText(AText, form);
    form->Show();
    Pump();
    return form;
  }

 private:
  std::vector<std::unique_ptr<TButtonEditForm>> forms_;
};

const char16_t* const kFormWithTwoButtons =
    u"object Form1: TButtonEditForm\n"
    u"  Left = 0\n  Top = 0\n  Width = 300\n  Height = 200\n"
    u"  object Edit1: TcxButtonEdit\n"
    u"    Left = 20\n    Top = 20\n    Width = 160\n"
    u"    Properties.Buttons = <\n"
    u"      item\n        Kind = bkText\n        Width = 30\n      end\n"
    u"      item\n        Default = True\n        LeftAlignment = True\n        Visible = False\n      end>\n"
    u"    Properties.ClickKey = 16416\n"
    u"    Properties.HideCursor = True\n"
    u"    Text = '\u041f\u0440\u0438\u0432\u0435\u0442'\n"
    u"    OnEndDock = Edit1EndDock\n"
    u"    OnMouseEnter = Edit1MouseEnter\n"
    u"    OnMouseLeave = Edit1MouseLeave\n"
    u"    OnStartDock = Edit1StartDock\n"
    u"  end\n"
    u"end\n";

TEST_F(CxButtonEditFormFileTest, ButtonsClickKeyAndHideCursorSurviveTheFormFile) {
  TButtonEditForm* form = ReadForm(kFormWithTwoButtons);
  TcxEditButtons* buttons = form->Edit1->Properties()->Buttons();
  ASSERT_EQ(buttons->Count(), 2) << "the file's buttons replace the one the edit starts with";
  EXPECT_EQ(buttons->Items(0)->Kind, bkText);
  EXPECT_EQ(buttons->Items(0)->Width, 30);
  EXPECT_TRUE(buttons->Items(1)->Default);
  EXPECT_TRUE(buttons->Items(1)->LeftAlignment);
  EXPECT_FALSE(buttons->Items(1)->Visible);
  auto* properties = static_cast<TcxButtonEditProperties*>(form->Edit1->Properties());
  EXPECT_EQ(properties->ClickKey(), 16416);
  EXPECT_TRUE(properties->HideCursor());
  EXPECT_EQ(form->Edit1->Text(), u"\u041f\u0440\u0438\u0432\u0435\u0442");

  // Written again and read into a second form: the same buttons and settings.
  TButtonEditForm* copy = ReadForm(FormText(form));
  // The copy is a separate form with its own edit, so these values can have come only through the
  // text written from the first form.
  TcxEditButtons* copied = copy->Edit1->Properties()->Buttons();
  ASSERT_EQ(copied->Count(), 2);
  EXPECT_EQ(copied->Items(0)->Kind, bkText);
  EXPECT_EQ(copied->Items(0)->Width, 30);
  EXPECT_TRUE(copied->Items(1)->Default);
  EXPECT_FALSE(copied->Items(1)->Visible);
  EXPECT_EQ(copy->Edit1->Properties()->ClickKey(), 16416);
  EXPECT_TRUE(static_cast<TcxButtonEditProperties*>(copy->Edit1->Properties())->HideCursor());
}

TEST_F(CxButtonEditFormFileTest, AnEditWithItsDefaultButtonWritesNoneOfTheNewNames) {
  TButtonEditForm* form = ReadForm(
      u"object Form1: TButtonEditForm\n  object Edit1: TcxButtonEdit\n    Left = 8\n    Top = 8\n  end\nend\n");
  // The text read in names none of these properties or events, so finding one in the written text
  // would mean that a value left at its default is being stored.
  const String text = FormText(form);
  EXPECT_FALSE(Has(text, u"ClickKey")) << StringToUtf8(text);
  EXPECT_FALSE(Has(text, u"HideCursor")) << StringToUtf8(text);
  EXPECT_FALSE(Has(text, u"OnMouseEnter")) << StringToUtf8(text);
}

TEST_F(CxButtonEditFormFileTest, TheMouseMovedOverTheEditFiresTheBoundEnterAndLeaveHandlers) {
  TButtonEditForm* form = ReadForm(kFormWithTwoButtons);
  // The application's idle step, which the message loop runs once the queue is empty, tells the
  // controls about the mouse.
  const auto moveAndIdle = [](TControl* AOn, int X, int Y) {
    MoveTo(AOn, X, Y);
    Pump();
    Application->DoMouseIdle();
  };
  // The pointer is first parked beside the edit, which spans 20 to 180 across the form (Left 20,
  // Width 160), while 250 lies beyond it. Clearing Heard afterwards drops whatever the pointer's
  // earlier position may have caused, so the first word counted belongs to the next move.
  moveAndIdle(form, 250, 150);
  form->Heard.clear();
  moveAndIdle(form->Edit1, 10, 5);
  EXPECT_EQ(form->Heard, std::vector<String>{u"enter"});
  moveAndIdle(form, 250, 150);
  EXPECT_EQ(form->Heard, (std::vector<String>{u"enter", u"leave"}));
}

TEST_F(CxButtonEditFormFileTest, ADockingDragFiresTheDockHandlersInsteadOfTheDragOnes) {
  TButtonEditForm* form = ReadForm(kFormWithTwoButtons);
  bool dragEventFired = false;
  // The drag handlers are set in code because the form text binds only the docking ones. Both
  // raise the same flag, so a single check at the end covers either of them.
  form->Edit1->OnStartDrag = [&](TObject*, TDragObject*&) { dragEventFired = true; };
  form->Edit1->OnEndDrag = [&](TObject*, TObject*, int, int) { dragEventFired = true; };
  // The drag kind has to be set before BeginDrag, since it decides which pair of events the drag
  // raises.
  form->Edit1->SetDragKind(dkDock);
  form->Heard.clear();
  // No mouse movement comes between the two calls, so they alone must yield both events, start
  // before end. Ending with false still has to raise the end event.
  form->Edit1->BeginDrag(true);
  form->Edit1->EndDrag(false);
  Pump();
  EXPECT_EQ(form->Heard, (std::vector<String>{u"start dock", u"end dock"}));
  EXPECT_FALSE(dragEventFired);
}

}  // namespace

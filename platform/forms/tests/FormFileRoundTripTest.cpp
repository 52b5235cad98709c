// What a form file holds comes back when it is read: the form's own switches, and a word-wrapping
// memo's lines as they were typed, not as they are shown.
#include <functional>

#include "platform/classes/ClassRegistry.h"
#include "platform/classes/testing/FormText.h"
#include "platform/forms/BitBtn.h"
#include "platform/forms/Dialogs.h"
#include "platform/forms/ExtCtrls.h"
#include "platform/forms/Forms.h"
#include "platform/forms/StdActns.h"
#include "platform/forms/StdCtrls.h"
#include "platform/forms/Timers.h"
#include "platform/forms/tests/FixedFontFormTest.h"

namespace {

class FormFileRoundTrip : public FixedFontFormTest {};

// A form is made with ParentColor, ParentFont and Visible off, the opposite of the declared
// defaults: turned on, each must still be written.
TEST_F(FormFileRoundTrip, FormSwitchesOnTheirDeclaredDefaultsReadBack) {
  struct Switch {
    const char* name;
    std::function<void(TForm*)> turnOn;
    std::function<bool(TForm*)> value;
  };
  const Switch switches[] = {
      {"ParentColor", [](TForm* f) { f->SetParentColor(true); }, [](TForm* f) { return f->ParentColor(); }},
      {"ParentFont", [](TForm* f) { f->SetParentFont(true); }, [](TForm* f) { return f->ParentFont(); }},
      {"Visible", [](TForm* f) { f->SetVisible(true); }, [](TForm* f) { return f->Visible(); }},
  };
  for (const Switch& s : switches) {
    SCOPED_TRACE(s.name);
    TForm* written = MakeForm();
    written->SetName(u"Written");
    ASSERT_FALSE(s.value(written));
    s.turnOn(written);
    TForm* read = MakeForm();
    ReadFormText(FormText(written), read);
    EXPECT_TRUE(s.value(read));
    Pump();
  }
}

// The Visible a read gives waits for the end of the read; a read that fails ends that wait too.
TEST_F(FormFileRoundTrip, AFormWhoseReadFailedShowsWhenAskedTo) {
  TForm* read = MakeForm();
  EXPECT_ANY_THROW(ReadFormText(u"object Broken: TForm\n  Visible = True\n  NoSuchValue = 1\nend\n", read));
  EXPECT_FALSE(read->FormState().Contains(fsCreating));
  read->Hide();
  read->Show();
  Pump();
  EXPECT_TRUE(IsWindowVisible(read->Handle()));
}

TEST_F(FormFileRoundTrip, WrappedMemoLinesAreWrittenAsTyped) {
  auto* memo = Add<TMemo>(form, "Memo", 10, 10, 120, 100);  // about 13 characters a line
  memo->Lines()->SetText(u"alpha beta gamma delta epsilon\r\nzeta\r\n\r\neta theta iota kappa\r\n");
  Pump();
  ASSERT_GT(memo->Lines()->Count(), 4);  // the long lines wrap on screen
  const String text = FormText(form);
  EXPECT_NE(text.find(u"'alpha beta gamma delta epsilon'\n      'zeta'\n      ''\n      'eta theta iota kappa')"),
            String::npos)
      << StringToUtf8(text);

  TForm* copy = MakeForm(100, 100, 400, 300);
  ReadFormText(text, copy);
  auto* readMemo = dynamic_cast<TMemo*>(copy->FindComponent(u"Memo"));
  ASSERT_NE(readMemo, nullptr);
  EXPECT_EQ(readMemo->Text(), memo->Text());
  EXPECT_EQ(FormText(readMemo), FormText(memo));
}

// A desktop font turns the parent's font off as it is read: ParentFont turned on after it must be
// written after it, though on is its declared default.
TEST_F(FormFileRoundTrip, ParentFontOnAfterTheDesktopFontReadsBackOnEveryControl) {
  int controls = 0;
  for (TClass cls : RegisteredClasses()) {
    if (!cls->CanCreate() || !cls->InheritsFrom(TControl::StaticClass()) ||
        cls->InheritsFrom(TCustomForm::StaticClass()))
      continue;
    SCOPED_TRACE(StringToUtf8(cls->ClassName()));
    TForm* written = MakeForm(100, 100, 400, 300);
    written->SetName(u"Written");
    auto* control = static_cast<TControl*>(CreateComponent(cls, written));
    control->SetName(u"Control");
    control->SetParent(written);
    control->SetDesktopFont(true);
    control->SetParentFont(true);
    ++controls;
    const String text = FormText(written);
    TForm* read = MakeForm(100, 100, 400, 300);
    ReadFormText(text, read);
    auto* readControl = dynamic_cast<TControl*>(read->FindComponent(u"Control"));
    ASSERT_NE(readControl, nullptr);
    EXPECT_TRUE(readControl->DesktopFont()) << StringToUtf8(text);
    EXPECT_TRUE(readControl->ParentFont()) << StringToUtf8(text);
  }
  EXPECT_GT(controls, 20);
}

// With both fonts on the parent's is shown; the parent's turned off then leaves that font, which is
// written and read back, rather than the desktop's taken again by a reader told the desktop font is on.
TEST_F(FormFileRoundTrip, TheParentsFontKeptAfterTheDesktopFontReadsBackAsShown) {
  TForm* written = MakeForm(100, 100, 400, 300);
  written->SetName(u"Written");
  auto* edit = new TEdit(written);
  edit->SetName(u"Edit");
  edit->SetParent(written);
  edit->SetDesktopFont(true);
  edit->SetParentFont(true);
  ASSERT_NE(Screen->IconFont()->Name(), written->Font()->Name());
  edit->SetParentFont(false);
  ASSERT_EQ(edit->Font()->Name(), written->Font()->Name());
  EXPECT_FALSE(edit->DesktopFont());

  TForm* read = MakeForm(100, 100, 400, 300);
  const String text = FormText(written);
  ReadFormText(text, read);
  auto* readEdit = dynamic_cast<TEdit*>(read->FindComponent(u"Edit"));
  ASSERT_NE(readEdit, nullptr);
  EXPECT_EQ(readEdit->Font()->Name(), written->Font()->Name()) << StringToUtf8(text);
  EXPECT_FALSE(readEdit->ParentFont());
}

// Values a written form must give back when read: a timer's interval beyond the signed range, and
// a standard action's shortcut, caption and hint taken off (its class makes it with them).
TEST_F(FormFileRoundTrip, ValuesAtTheEdgesOfTheirDefaultsReadBack) {
  TForm* written = MakeForm();
  written->SetName(u"Written");
  auto* timer = new TTimer(written);
  timer->SetName(u"Timer");
  timer->SetEnabled(false);
  timer->SetInterval(static_cast<Cardinal>(-1));
  auto* open = new TFileOpen(written);
  open->SetName(u"Open");
  ASSERT_NE(open->ShortCut(), 0);
  open->SetShortCut(0);
  auto* bare = new TFileOpen(written);
  bare->SetName(u"Bare");
  ASSERT_FALSE(bare->Caption().empty());
  ASSERT_FALSE(bare->Hint().empty());
  bare->SetCaption(u"");
  bare->SetHint(u"");
  auto* plain = new TAction(written);
  plain->SetName(u"Plain");

  TForm* read = MakeForm();
  ReadFormText(FormText(written), read);
  EXPECT_EQ(static_cast<TTimer*>(read->FindComponent(u"Timer"))->Interval(), static_cast<Cardinal>(-1));
  EXPECT_EQ(static_cast<TFileOpen*>(read->FindComponent(u"Open"))->ShortCut(), 0);
  auto* bareRead = static_cast<TFileOpen*>(read->FindComponent(u"Bare"));
  EXPECT_EQ(bareRead->Caption(), u"");
  EXPECT_EQ(bareRead->Hint(), u"");
  EXPECT_EQ(FormText(read), FormText(written));
  // An action made without them still leaves them out.
  for (const char16_t* name : {u"ShortCut", u"Caption", u"Hint"})
    EXPECT_EQ(FormText(plain).find(name), String::npos) << StringToUtf8(FormText(plain));
}

// What a form file gives is written back so that the text written reads back to itself: written a
// second time, the form is written the same.
TEST_F(FormFileRoundTrip, AFormReadFromItsOwnTextIsWrittenTheSame) {
  struct Case {
    const char* name;
    const char16_t* components;
  };
  const Case cases[] = {
      // Placed at the bottom as the empty panel it is, not as one reaching below the client area.
      {"a bottom panel with a negative height",
       u"  object Bottom: TPanel\n    Left = 0\n    Top = 50\n    Width = 100\n    Height = -1\n"
       u"    Align = alBottom\n  end\n"},
      {"a right panel with a negative width",
       u"  object Right: TPanel\n    Left = 50\n    Top = 0\n    Width = -7\n    Height = 40\n"
       u"    Align = alRight\n  end\n"},
      // A kind brings two images; the one the file asks for stays.
      {"a button of a kind with one image",
       u"  object Ok: TBitBtn\n    Left = 8\n    Top = 8\n    Width = 75\n    Height = 25\n"
       u"    Kind = bkOK\n    NumGlyphs = 1\n  end\n"},
      {"a button of a kind",
       u"  object Ok: TBitBtn\n    Left = 8\n    Top = 8\n    Width = 75\n"
       u"    Height = 25\n    Kind = bkOK\n  end\n"},
      {"a button with three images",
       u"  object Own: TBitBtn\n    Left = 8\n    Top = 8\n    Width = 75\n"
       u"    Height = 25\n    NumGlyphs = 3\n  end\n"},
      // The picture dialogs are made with the picture formats' filter.
      {"a picture save dialog with its filter emptied",
       u"  object Save: TSavePictureDialog\n    Filter = ''\n  end\n"},
      {"an open dialog with a filter", u"  object Open: TOpenDialog\n    Filter = 'Text|*.txt'\n  end\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const String given = String(
                             u"object Written: TForm\n  Left = 100\n  Top = 100\n  Width = 400\n"
                             u"  Height = 300\n") +
                         c.components + u"end\n";
    // Read and written before any window is made, as a form is made from its resource.
    TForm* first = MakeForm();
    ReadFormText(given, first);
    const String once = FormText(first);
    TForm* second = MakeForm();
    ReadFormText(once, second);
    EXPECT_EQ(StringToUtf8(FormText(second)), StringToUtf8(once));
  }
}

// An emptied filter and an image count other than the kind's read back as set.
TEST_F(FormFileRoundTrip, AnEmptiedFilterAndAKindsOwnImageCountReadBack) {
  TForm* written = MakeForm();
  written->SetName(u"Written");
  auto* save = new TSavePictureDialog(written);
  save->SetName(u"Save");
  ASSERT_FALSE(save->Filter().empty());
  save->SetFilter(u"");
  auto* ok = new TBitBtn(written);
  ok->SetName(u"Ok");
  ok->SetParent(written);
  ok->SetKind(bkOK);
  ASSERT_EQ(ok->NumGlyphs(), 2);
  ok->SetNumGlyphs(1);

  TForm* read = MakeForm();
  ReadFormText(FormText(written), read);
  read->Show();
  Pump();
  EXPECT_EQ(static_cast<TSavePictureDialog*>(read->FindComponent(u"Save"))->Filter(), u"");
  EXPECT_EQ(static_cast<TBitBtn*>(read->FindComponent(u"Ok"))->NumGlyphs(), 1);
}

}  // namespace

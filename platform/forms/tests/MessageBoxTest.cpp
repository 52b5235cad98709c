// Message boxes answered by simulated keys: default and cancel buttons, arrows, accelerators,
// the texts shown in the user's language, and the message dialog's captions.
#include "platform/forms/tests/FormsTestSupport.h"
#include "platform/rtl/FormatSettings.h"

namespace {
struct TShownBox {
  std::string caption, text;
  std::vector<std::string> buttons;
  std::vector<std::string> clipped;  // the buttons whose caption is wider than the button shows
};

// The width a button's caption takes in the button's font.
int CaptionWidth(TButton* Button) {
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, Button->Font()->Handle());
  RECT r{0, 0, 0, 0};
  const String caption = Button->Caption();
  DrawText(dc, caption.c_str(), -1, &r, DT_SINGLELINE | DT_CALCRECT);
  SelectObject(dc, old);
  DeleteDC(dc);
  return r.right - r.left;
}

TShownBox Describe(TCustomForm* f) {
  TShownBox b;
  b.caption = StringToUtf8(f->Caption());
  if (auto* m = dynamic_cast<TControl*>(f->FindComponent(u"Message"))) b.text = StringToUtf8(m->Caption());
  for (int i = 0; i < f->ControlCount(); ++i)
    if (auto* button = dynamic_cast<TButton*>(f->Controls(i))) {
      b.buttons.push_back(StringToUtf8(button->Caption()));
      // The edges and the focus rectangle take three pixels a side.
      if (CaptionWidth(button) > button->Width() - 6) b.clipped.push_back(b.buttons.back());
    }
  return b;
}
}  // namespace

class MessageBoxTest : public FormsTest {
 protected:
  void SetUp() override {
    FormsTest::SetUp();
    // The program's own locale, whatever an earlier test left.
    localeBefore = FormatSettings();
    SetLocale("ru-RU");
    owner = MakeForm(100, 100, 400, 300);
    owner->Show();
    Pump();
    Screen->OnActiveFormChange = [this](TObject*) {
      if (TCustomForm* f = Screen->ActiveForm(); f && f->FindComponent(u"Message")) {
        shown.push_back(Describe(f));
        ownerEnabledWhileShown = IsWindowEnabled(owner->Handle());
      }
    };
  }
  void TearDown() override {
    Screen->OnActiveFormChange = nullptr;
    ActivateKeyboardLayout(HKL_US, 0);
    SetFormatSettings(localeBefore);
    FormsTest::TearDown();
  }

  // Queues the keys, then shows the box; its modal loop reads them.
  int Answer(UINT type, std::initializer_list<std::pair<UINT, UINT>> keys,
             const String& text = u"Delete the record?") {
    for (auto [vk, mods] : keys) SimulateKeyPress(vk, mods);
    return MessageBox(owner->Handle(), text, u"Вопрос", type);
  }

  TFormatSettings localeBefore;
  TForm* owner = nullptr;
  std::vector<TShownBox> shown;
  bool ownerEnabledWhileShown = true;
};

TEST_F(MessageBoxTest, KeysAnswerTheBoxByItsButtons) {
  struct {
    const char* name;
    UINT type;
    std::initializer_list<std::pair<UINT, UINT>> keys;
    int expected;
  } cases[] = {
      {"Enter takes the default button", MB_YESNOCANCEL | MB_ICONQUESTION, {{VK_RETURN, 0}}, IDYES},
      {"Esc takes Cancel", MB_YESNOCANCEL, {{VK_ESCAPE, 0}}, IDCANCEL},
      {"Tab then Enter takes the next button", MB_YESNOCANCEL, {{VK_TAB, 0}, {VK_RETURN, 0}}, IDNO},
      {"an arrow moves between the buttons",
       MB_YESNOCANCEL,
       {{VK_RIGHT, 0}, {VK_RIGHT, 0}, {VK_RETURN, 0}},
       IDCANCEL},
      {"second button as default", MB_YESNO | MB_DEFBUTTON2, {{VK_RETURN, 0}}, IDNO},
      {"Esc without Cancel does nothing", MB_YESNO, {{VK_ESCAPE, 0}, {VK_RETURN, 0}}, IDYES},
      {"Esc answers OK when it is the only button", MB_OK | MB_ICONERROR, {{VK_ESCAPE, 0}}, IDOK},
      {"Space presses the focused button", MB_OKCANCEL, {{VK_TAB, 0}, {VK_SPACE, 0}}, IDCANCEL},
      {"retry and cancel", MB_RETRYCANCEL, {{VK_RETURN, 0}}, IDRETRY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Answer(c.type, c.keys), c.expected);
    EXPECT_EQ(Screen->ActiveForm(), owner);
    EXPECT_TRUE(IsWindowEnabled(owner->Handle()));
    FlushSimulatedInput();
    ResetInputState();
  }
  EXPECT_FALSE(ownerEnabledWhileShown);
}

TEST_F(MessageBoxTest, TheBoxShowsItsCaptionTextAndButtons) {
  Answer(MB_YESNOCANCEL | MB_ICONQUESTION, {{VK_ESCAPE, 0}}, u"Удалить текущую запись?");
  Answer(MB_YESNO, {{VK_RETURN, 0}}, u"First line\n\rSecond line");
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].caption, "Вопрос");
  EXPECT_EQ(shown[0].text, "Удалить текущую запись?");
  EXPECT_EQ(shown[0].buttons, (std::vector<std::string>{"&Да", "&Нет", "Отмена"}));
  EXPECT_EQ(shown[1].text, "First line\nSecond line");  // LF then CR is one line break
  EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"&Да", "&Нет"}));
}

// The buttons and the titles the layer gives speak the user's language, and each accelerator is
// typed on that language's keyboard: under Russian "&Нет" is the key that types "н", or the "н" a
// desktop's Russian layout sends as text.
TEST_F(MessageBoxTest, TheBoxSpeaksTheUsersLanguageAndItsAcceleratorsAnswerIt) {
  struct {
    const char* locale;
    HKL layout;
    UINT noKey, yesKey;          // the keys typing the accelerators of No and Yes in the layout
    const char16_t* ignoreText;  // Ignore's accelerator as the desktop's text input sends it
    std::vector<std::string> yesNoCancel, abortRetryIgnore, retryCancel, okCancel, yesNoAll;
    std::string untitled, confirm, warning, information, error;
  } cases[] = {
      {"ru-RU",
       HKL_RUSSIAN,
       'Y',
       'L',
       u"р",
       {"&Да", "&Нет", "Отмена"},
       {"&Прервать", "П&овторить", "П&ропустить"},
       {"П&овторить", "Отмена"},
       {"ОК", "Отмена"},
       {"&Да", "&Нет", "&Все", "Н&ет для всех", "Да для &всех", "&Справка"},
       "Ошибка",
       "Подтверждение",
       "Предупреждение",
       "Информация",
       "Ошибка"},
      {"en-US",
       HKL_US,
       'N',
       'Y',
       u"i",
       {"&Yes", "&No", "Cancel"},
       {"&Abort", "&Retry", "&Ignore"},
       {"&Retry", "Cancel"},
       {"OK", "Cancel"},
       {"&Yes", "&No", "&All", "N&o to All", "Yes to &All", "&Help"},
       "Error",
       "Confirm",
       "Warning",
       "Information",
       "Error"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.locale);
    SetLocale(c.locale);
    ActivateKeyboardLayout(c.layout, 0);
    shown.clear();
    EXPECT_EQ(Answer(MB_YESNOCANCEL, {{c.noKey, 0}}), IDNO);
    EXPECT_EQ(Answer(MB_YESNO | MB_DEFBUTTON2, {{c.yesKey, 4}}), IDYES);  // with Alt
    SimulateText(c.ignoreText);
    EXPECT_EQ(Answer(MB_ABORTRETRYIGNORE, {}), IDIGNORE);
    EXPECT_EQ(Answer(MB_RETRYCANCEL, {{VK_ESCAPE, 0}}), IDCANCEL);
    SimulateKeyPress(VK_RETURN);
    EXPECT_EQ(MessageBox(owner->Handle(), u"Saved", u"", MB_OK), IDOK);
    SimulateKeyPress(VK_ESCAPE);
    EXPECT_EQ(MessageDlg(u"Delete?", mtConfirmation, mbOKCancel), mrCancel);
    SimulateKeyPress(c.noKey);
    EXPECT_EQ(MessageDlg(u"Replace?", mtWarning, {mbYes, mbNo, mbAll, mbNoToAll, mbYesToAll, mbHelp}), mrNo);
    SimulateKeyPress(VK_RETURN);
    EXPECT_EQ(MessageDlg(u"Done", mtInformation, {mbOK}), mrOk);
    SimulateKeyPress(VK_RETURN);
    EXPECT_EQ(MessageDlg(u"Failed", mtError, {mbOK}), mrOk);
    ASSERT_EQ(shown.size(), 9u);
    EXPECT_EQ(shown[0].buttons, c.yesNoCancel);
    EXPECT_EQ(shown[2].buttons, c.abortRetryIgnore);
    EXPECT_EQ(shown[3].buttons, c.retryCancel);
    EXPECT_EQ(shown[4].caption, c.untitled);
    EXPECT_EQ(shown[5].caption, c.confirm);
    EXPECT_EQ(shown[5].buttons, c.okCancel);
    EXPECT_EQ(shown[6].caption, c.warning);
    EXPECT_EQ(shown[6].buttons, c.yesNoAll);
    EXPECT_EQ(shown[7].caption, c.information);
    EXPECT_EQ(shown[8].caption, c.error);
    for (const TShownBox& box : shown) EXPECT_EQ(box.clipped, std::vector<std::string>{}) << box.caption;
  }
}

TEST_F(MessageBoxTest, ApplicationMessageBoxAndMessageDlg) {
  Application->SetTitle(u"Trenvik");
  SimulateKeyPress(VK_RETURN);
  EXPECT_EQ(Application->MessageBox(u"Saved", u"", MB_OK | MB_ICONINFORMATION), IDOK);
  SimulateKeyPress(VK_ESCAPE);
  EXPECT_EQ(MessageDlg(u"Delete the node?", mtConfirmation, mbOKCancel), mrCancel);
  SimulateKeyPress(VK_RETURN);
  EXPECT_EQ(MessageDlg(u"Overwrite?", mtWarning, TMsgDlgButtons{mbYes, mbNo}), mrYes);
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0].caption, "Trenvik");  // an empty caption is the title's
  EXPECT_EQ(shown[1].caption, "Подтверждение");
  EXPECT_EQ(shown[1].buttons, (std::vector<std::string>{"ОК", "Отмена"}));
  EXPECT_EQ(shown[2].caption, "Предупреждение");

  // Tests of other parts answer boxes without showing them.
  std::string seen;
  SetMessageBoxHook([&](const String& Text, const String& Caption, UINT Type) {
    seen = StringToUtf8(Caption) + ": " + StringToUtf8(Text) +
           ((Type & MB_TYPEMASK) == MB_YESNO ? " (yes/no)" : "");
    return IDNO;
  });
  EXPECT_EQ(MessageBox(owner->Handle(), u"Delete?", u"Внимание", MB_YESNO), IDNO);
  SetMessageBoxHook(nullptr);
  EXPECT_EQ(seen, "Внимание: Delete? (yes/no)");
  EXPECT_EQ(shown.size(), 3u);
}

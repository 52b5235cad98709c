// The import window's tool bar under the mouse: the main window's status bar shows the long part
// of the hint ("short|long"), the pop-up hint the short part.
#include "app/tests/TransferTestSupport.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/win/Input.h"

namespace {

using ImportWindowHintsTest = TransferTest;

TEST_F(ImportWindowHintsTest, StatusBarShowsTheLongPartOfTheButtonsHint) {
  TTransferForm* w = Window();
  w->Show();
  RunUntilIdle();
  struct {
    TBasicAction* Action;
    const char* Long;
  } cases[] = {
      {w->FileOpen1, "Открыть файл-источник данных"},
      {w->AAddData, "Импортировать данные из буфера в базу данных"},
      {w->AContinue, "Продолжить закачку данных"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Long);
    TToolButton* button = nullptr;
    for (int i = 0; i < w->ActionToolBar1->ControlCount(); ++i)
      if (auto* b = dynamic_cast<TToolButton*>(w->ActionToolBar1->Controls(i)); b && b->Action() == c.Action)
        button = b;
    ASSERT_NE(button, nullptr);
    clock->Advance(1000);
    SimulateMouseMove(button->ClientToScreen(POINT{button->Width() / 2, button->Height() / 2}));
    RunUntilIdle();
    EXPECT_EQ(Text(MainForm->StatusText(2)), c.Long);
  }
  // Off the buttons the hint is gone.
  SimulateMouseMove(w->Label1->ClientToScreen(POINT{2, 2}));
  RunUntilIdle();
  EXPECT_EQ(Text(MainForm->StatusText(2)), "");
}

}  // namespace

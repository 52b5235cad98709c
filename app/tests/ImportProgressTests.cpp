// The import over rows that raise no question shows on the screen which row it is at while it
// runs, not only its report when it ends, a few times a second rather than for every row.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/ProgressPace.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/gdi/Surface.h"
#include "platform/rtl/DateFormat.h"
#include "platform/win/Hooks.h"
#include "platform/win/Paint.h"

namespace {

// The progress label's pixels as the screen shows them.
std::vector<COLORREF> ShownLabel(TLabel* Label) {
  TSurface screen(1, 1);
  ComposeScreen(screen);
  std::vector<COLORREF> pixels;
  for (int y = 0; y < Label->Height(); ++y)
    for (int x = 0; x < Label->Width(); ++x) {
      const POINT p = Label->ClientToScreen(POINT{x, y});
      pixels.push_back(PixelToColor(screen.At(p.x, p.y)));
    }
  return pixels;
}

// The import window shown over three courses of the known person, none of which asks a question.
class ImportWindowTest : public ImportTest {
 protected:
  void StageThreeCourses() {
    StageRows({KnownPersonRow("Курсы", "Администрация района", "01.02.2025"),
               KnownPersonRow("Курсы", "Администрация района", "02.02.2025"),
               KnownPersonRow("Курсы", "Администрация района", "03.02.2025")});
  }
  TTransferForm* ShowOverThreeCourses() {
    StageThreeCourses();
    TTransferForm* window = Window();
    window->Show();
    Pump();
    return window;
  }
  static TToolButton* ToolBarButton(TTransferForm* Window, int Item, const char* Caption) {
    TToolButton* button = Window->ActionToolBar1->ItemButton(Item);
    EXPECT_EQ(Text(button->Caption()), Caption);
    return button;
  }
  static void ClickMiddle(TControl* Control) {
    EXPECT_TRUE(Control->Visible());
    SimulateClick(TSimButton::Left, Control->ClientToScreen(POINT{Control->Width() / 2, Control->Height() / 2}));
  }
};

TEST_F(ImportWindowTest, TheRowTheImportIsAtIsOnTheScreenWhileItRuns) {
  TTransferForm* window = ShowOverThreeCourses();
  // What a user sees whenever the program looks at its queue: the label's caption once its panel
  // has nothing left to paint, and the pixels of it on the screen.
  std::map<std::string, std::vector<COLORREF>> seen;
  SetMessagePumpHook([&] {
    clock->Advance(TProgressPace::kInterval);
    const std::string caption = Text(window->ReadLabel->Caption());
    if (caption.rfind("Импорт: строка", 0) != 0 || GetUpdateRect(window->Panel1->Handle(), nullptr, FALSE))
      return;
    seen[caption] = ShownLabel(window->ReadLabel);
  });
  Import();
  SetMessagePumpHook(nullptr);
  ASSERT_EQ(seen.size(), 3u) << "rows shown while the import ran";
  const std::vector<COLORREF> blank(seen.begin()->second.size(), ColorToRGB(window->Panel1->Color()));
  for (int row = 1; row <= 3; ++row) {
    const std::string caption = "Импорт: строка " + std::to_string(row) + " из 3";
    ASSERT_TRUE(seen.count(caption)) << caption;
    EXPECT_NE(seen[caption], blank) << caption << ": its text on the screen";
    if (row > 1) {
      EXPECT_NE(seen[caption], seen["Импорт: строка " + std::to_string(row - 1) + " из 3"]) << caption;
    }
  }
  EXPECT_EQ(
      Text(window->ReadLabel->Caption()),
      "Импорт завершён: новых записей об обучении 3, совпало с уже записанными 0, не импортировано строк 0");
}

// The window is repainted at the pace of the clock, not for each row stored: with the clock standing
// still, sixty rows show their progress once.
int gridPaints = 0;
HWND paintedGrid = nullptr;
LRESULT CountGridPaint(int Code, WPARAM WParam, LPARAM Message) {
  if (Code == HC_ACTION && reinterpret_cast<MSG*>(Message)->message == WM_PAINT &&
      reinterpret_cast<MSG*>(Message)->hwnd == paintedGrid)
    ++gridPaints;
  return CallNextHookEx(nullptr, Code, WParam, Message);
}

TEST_F(ImportWindowTest, TheWindowIsRepaintedAtTheClocksPaceNotForEachRow) {
  constexpr int kRows = 60;
  std::vector<std::vector<std::string>> rows;
  for (int i = 0; i < kRows; ++i)
    rows.push_back(KnownPersonRow("Курсы", "Администрация района", Text(FormatDateTime(u"dd.mm.yyyy", EncodeDate(2020, 1, 1) + i))));
  StageRows(rows);
  TTransferForm* window = Window();
  window->Show();
  Pump();
  paintedGrid = window->BufferListDBGrid->Handle();
  gridPaints = 0;
  SetMessagePumpHook(nullptr);
  HHOOK hook = SetWindowsHookEx(WH_GETMESSAGE, CountGridPaint, nullptr, 0);
  Import();
  UnhookWindowsHookEx(hook);
  EXPECT_EQ(Rows("select count(*) from O_EDU where O_PEOPLEID = " + std::to_string(personKey)),
            (std::vector<std::string>{std::to_string(kRows)}));
  EXPECT_GE(gridPaints, 1) << "the list follows the import";
  EXPECT_LE(gridPaints, 2) << "the list repainted for each row";
}

// Esc, the stop button or "Закрыть" while an import runs asks whether to stop; "No" goes on, "Yes"
// stops before the next row. The rows stored stay, and "Продолжить" then "Импортировать" store the
// others, none twice. The window is modal, as the main window shows it: "Закрыть" asks at once, and
// closes the window once the import has stopped.
TEST_F(ImportWindowTest, AnImportStoppedByTheUserKeepsItsRowsAndContinuesWhereItStopped) {
  enum class TStopBy { Escape, Button, Close };
  for (TStopBy by : {TStopBy::Escape, TStopBy::Button, TStopBy::Close}) {
    SCOPED_TRACE(static_cast<int>(by));
    Exec("delete from O_EDU");
    StageThreeCourses();
    TTransferForm* window = Window();
    // "No" to the first question, "Yes" to the second; the row the import was at when it heard "Yes".
    std::vector<std::string> questions;
    std::string stoppedAt;
    SetMessageBoxHook([&](const String& Text, const String& Caption, UINT Type) {
      boxes.push_back({StringToUtf8(Text), StringToUtf8(Caption), Type});
      if (StringToUtf8(Caption) != "Вопрос") return IDOK;
      questions.push_back(StringToUtf8(Text));
      if (questions.size() == 1) return IDNO;
      stoppedAt = StringToUtf8(window->ReadLabel->Caption());
      return IDYES;
    });
    // One press a row, the first two rows; the progress is looked at once the clock moved on.
    std::string pressedAt;
    size_t asked = 0;
    const auto pressARow = [&] {
      clock->Advance(TProgressPace::kInterval);
      const std::string at = Text(window->ReadLabel->Caption());
      if (asked >= 2 || at == pressedAt || at.rfind("Импорт: строка", 0) != 0) return;
      pressedAt = at;
      ++asked;
      switch (by) {
        case TStopBy::Escape:
          SimulateKeyPress(VK_ESCAPE);
          break;
        case TStopBy::Button:
          ClickMiddle(window->StopButton);
          break;
        case TStopBy::Close:
          ClickMiddle(ToolBarButton(window, 0, "Закрыть"));
          break;
      }
    };
    bool closing = false;
    WhenModal<TTransferForm>([&](TTransferForm* w) {
      // Started as the user starts it: a click on "Импортировать", whose handler the import runs in.
      boxes.clear();
      SetMessagePumpHook(pressARow);
      ClickMiddle(ToolBarButton(w, 3, "Импортировать"));
      Pump();
      SetMessagePumpHook(nullptr);
      closing = w->ModalResult() != mrNone;
      if (!closing) w->SetModalResult(mrCancel);
    });
    window->ShowModal();
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].find("Остановить импорт?"), std::string::npos) << questions[0];
    ASSERT_EQ(stoppedAt.rfind("Импорт: строка ", 0), 0u) << stoppedAt;
    const int stored = std::stoi(stoppedAt.substr(std::string("Импорт: строка ").size())) - 1;
    ASSERT_GE(stored, 1) << "\"No\" went on";
    ASSERT_LT(stored, 3);
    std::vector<std::string> notes(3, "~");
    std::fill_n(notes.begin(), stored, "OK");
    EXPECT_EQ(Staged("NOTE"), notes);
    EXPECT_EQ(Text(window->ReadLabel->Caption()),
              "Закачка данных прервана: новых записей об обучении " + std::to_string(stored) +
                  ", совпало с уже записанными 0, не импортировано строк " + std::to_string(3 - stored));
    EXPECT_FALSE(window->StopButton->Visible());
    EXPECT_EQ(closing, by == TStopBy::Close) << "closing closes once stopped, and only then";
    window->Show();
    Pump();
    window->AContinueExecute(window);
    Import();
    EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK", "OK"}));
    EXPECT_EQ(Rows("select count(*) from O_EDU"), (std::vector<std::string>{"3"})) << "no row stored twice";
    window->Close();
    Pump();
  }
}

}  // namespace

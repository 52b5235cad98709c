// The import over rows that raise no question shows on the screen which row it is at while it
// runs, not only its report when it ends.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "app/PaintedProgress.h"
#include "app/tests/TransferTestSupport.h"
#include "platform/gdi/Surface.h"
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
  TTransferForm* ShowOverThreeCourses() {
    StageRows({KnownPersonRow("Курсы", "Администрация района", "01.02.2025"),
               KnownPersonRow("Курсы", "Администрация района", "02.02.2025"),
               KnownPersonRow("Курсы", "Администрация района", "03.02.2025")});
    TTransferForm* window = Window();
    window->Show();
    Pump();
    return window;
  }
};

TEST_F(ImportWindowTest, TheRowTheImportIsAtIsOnTheScreenWhileItRuns) {
  TTransferForm* window = ShowOverThreeCourses();
  // What a user sees whenever the program looks at its queue: the label's caption once its panel
  // has nothing left to paint, and the pixels of it on the screen.
  std::map<std::string, std::vector<COLORREF>> seen;
  SetMessagePumpHook([&] {
    clock->Advance(TPaintedProgress::kInterval);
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

// Esc, the stop button or "Закрыть" while an import runs asks whether to stop; "No" goes on, "Yes"
// stops before the next row. The rows stored stay, and "Продолжить" then "Импортировать" store the
// others, none twice. Closing closes the window once the import has stopped.
TEST_F(ImportWindowTest, AnImportStoppedByTheUserKeepsItsRowsAndContinuesWhereItStopped) {
  enum class TStopBy { Escape, Button, Close };
  for (TStopBy by : {TStopBy::Escape, TStopBy::Button, TStopBy::Close}) {
    SCOPED_TRACE(static_cast<int>(by));
    Exec("delete from O_EDU");
    TTransferForm* window = ShowOverThreeCourses();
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
    // One press a row, the first two rows.
    std::string pressedAt;
    size_t asked = 0;
    SetMessagePumpHook([&] {
      const std::string at = Text(window->ReadLabel->Caption());
      if (asked >= 2 || at == pressedAt || at.rfind("Импорт: строка", 0) != 0) return;
      pressedAt = at;
      ++asked;
      switch (by) {
        case TStopBy::Escape:
          SimulateKeyPress(VK_ESCAPE);
          break;
        case TStopBy::Button: {
          TButton* stop = window->StopButton;
          EXPECT_TRUE(stop->Visible());
          SimulateClick(TSimButton::Left, stop->ClientToScreen(POINT{stop->Width() / 2, stop->Height() / 2}));
          break;
        }
        case TStopBy::Close:
          window->AClose->Execute();
          break;
      }
    });
    Import();
    SetMessagePumpHook(nullptr);
    ASSERT_EQ(questions.size(), 2u);
    EXPECT_NE(questions[0].find("Остановить импорт?"), std::string::npos) << questions[0];
    ASSERT_EQ(stoppedAt.rfind("Импорт: строка ", 0), 0u) << stoppedAt;
    const int stored = std::stoi(stoppedAt.substr(std::string("Импорт: строка ").size())) - 1;
    ASSERT_GE(stored, 1) << "\"No\" went on";
    ASSERT_LT(stored, 3);
    std::vector<std::string> notes(3, "~");
    std::fill_n(notes.begin(), stored, "OK");
    EXPECT_EQ(Staged("NOTE"), notes);
    EXPECT_NE(Text(window->ReadLabel->Caption()).find("не импортировано строк " + std::to_string(3 - stored)),
              std::string::npos)
        << Text(window->ReadLabel->Caption());
    EXPECT_FALSE(window->StopButton->Visible());
    EXPECT_EQ(window->Visible(), by != TStopBy::Close) << "closing closes once stopped";
    if (by == TStopBy::Close) window->Show();
    window->AContinueExecute(window);
    Import();
    EXPECT_EQ(Staged("NOTE"), (std::vector<std::string>{"OK", "OK", "OK"}));
    EXPECT_EQ(Rows("select count(*) from O_EDU"), (std::vector<std::string>{"3"})) << "no row stored twice";
    window->Close();
    Pump();
  }
}

}  // namespace

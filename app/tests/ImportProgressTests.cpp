// The import over rows that raise no question shows on the screen which row it is at while it
// runs, not only its report when it ends.
#include <map>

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

TEST_F(ImportTest, TheRowTheImportIsAtIsOnTheScreenWhileItRuns) {
  StageRows({KnownPersonRow("Курсы", "Администрация района", "01.02.2025"),
             KnownPersonRow("Курсы", "Администрация района", "02.02.2025"),
             KnownPersonRow("Курсы", "Администрация района", "03.02.2025")});
  TTransferForm* window = Window();
  window->Show();
  Pump();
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

}  // namespace

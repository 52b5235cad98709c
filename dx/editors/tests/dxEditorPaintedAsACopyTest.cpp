// A shown editor painted as a copy (into a bitmap, as a print or a drag image is made) looks as the
// screen shows it: the border, its colour and the content, not the content alone.
#include <gtest/gtest.h>

#include <memory>

#include "dx/editors/dxCheckEdit.h"
#include "platform/display/testing/ScreenPixels.h"
#include "platform/forms/Forms.h"
#include "platform/forms/testing/IdleStep.h"
#include "platform/gdi/DeviceContext.h"
#include "platform/gdi/Objects.h"
#include "platform/rtl/String.h"

TEST(EditorPaintedAsACopy, CopyShowsWhatTheScreenShows) {
  auto form = std::make_unique<TForm>(nullptr);
  form->SetBounds(60, 60, 320, 160);
  auto* check = new TdxCheckEdit(form.get());
  check->SetParent(form.get());
  check->SetAutoSize(false);
  check->SetBounds(10, 10, 140, 28);
  form->Show();
  RunUntilIdle();
  {
    TdxInplaceEdit* editor = check;
    editor->Style()->SetBorderStyle(xbsSingle);
    editor->Style()->SetBorderColor(clRed);
    RunUntilIdle();
    const int w = editor->Width(), h = editor->Height();
    HDC screen = GetDC(nullptr);
    HDC dc = CreateCompatibleDC(screen);
    HBITMAP bitmap = CreateCompatibleBitmap(screen, w, h);
    ReleaseDC(nullptr, screen);
    HGDIOBJ old = SelectObject(dc, bitmap);
    editor->PaintTo(dc, 0, 0);
    RECT window{};
    GetWindowRect(editor->Handle(), &window);
    const std::vector<COLORREF> shown = ReadScreenPixels(window);
    int differing = 0;
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // The margin outside the border is the host's to paint around a cell.
        if (x == 0 || y == 0 || x == w - 1 || y == h - 1) continue;
        differing += (GetPixel(dc, x, y) & 0xFFFFFF) != (shown[y * w + x] & 0xFFFFFF);
      }
    EXPECT_EQ(GetPixel(dc, 1, 1) & 0xFFFFFF, RGB(255, 0, 0)) << StringToUtf8(editor->ClassName());
    EXPECT_EQ(GetPixel(dc, w - 2, h - 2) & 0xFFFFFF, RGB(255, 0, 0)) << StringToUtf8(editor->ClassName());
    EXPECT_EQ(differing, 0) << StringToUtf8(editor->ClassName());
    SelectObject(dc, old);
    DeleteObject(bitmap);
    DeleteDC(dc);
  }
}

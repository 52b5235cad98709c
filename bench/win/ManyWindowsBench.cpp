// Many top-level windows (a form's floating toolbars): 1,000 pop-ups of a small toolbar's size,
// scattered over a 1024 x 768 screen and overlapping, shown and painted; then their owner destroyed
// with them (target: 50 ms), or each hidden in turn (target: 200 ms).
#include <benchmark/benchmark.h>

#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/win/Metrics.h"
#include "platform/win/Windows.h"

namespace {

constexpr int kWindows = 1000;

LRESULT FillingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_PAINT) return DefWindowProc(hwnd, msg, wParam, lParam);
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(hwnd, &ps);
  FillRect(dc, &ps.rcPaint, GetSysColorBrush(COLOR_BTNFACE));
  EndPaint(hwnd, &ps);
  return 0;
}

// A form-sized owner and kWindows pop-ups it owns, shown and painted.
struct TManyWindows {
  HWND owner;
  std::vector<HWND> owned;

  TManyWindows() {
    static bool registered = false;
    if (!registered) {
      registered = true;
      SetScreenSize(1024, 768);
      WNDCLASSEX wc;
      wc.lpfnWndProc = &FillingProc;
      wc.lpszClassName = u"BenchManyWindows";
      RegisterClassEx(&wc);
    }
    owner = CreateWindowEx(0, u"BenchManyWindows", u"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 200, 150, 400, 300, nullptr,
                           nullptr, nullptr, nullptr);
    for (int i = 0; i < kWindows; ++i)
      owned.push_back(CreateWindowEx(0, u"BenchManyWindows", u"", WS_POPUP | WS_THICKFRAME | WS_VISIBLE, i * 37 % 960,
                                     i * 23 % 700, 70, 40, owner, nullptr, nullptr, nullptr));
    ProcessPendingMessages();
  }
};

void BM_DestroyAnOwnerOfManyWindows(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TManyWindows windows;
    state.ResumeTiming();
    DestroyWindow(windows.owner);
    ProcessPendingMessages();
  }
}
BENCHMARK(BM_DestroyAnOwnerOfManyWindows)->Unit(benchmark::kMillisecond);

void BM_HideManyWindowsOneByOne(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    TManyWindows windows;
    state.ResumeTiming();
    for (HWND h : windows.owned) ShowWindow(h, SW_HIDE);
    ProcessPendingMessages();
    state.PauseTiming();
    DestroyWindow(windows.owner);
    ProcessPendingMessages();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_HideManyWindowsOneByOne)->Unit(benchmark::kMillisecond);

}  // namespace

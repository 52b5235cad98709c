// Editors of the mask family given a mask of 10,000 characters: a form file may hold one, and the
// editor must cost within ten times a one-word mask.
#include <benchmark/benchmark.h>

#include "cx/editors-ext/cxMRUEdit.h"
#include "cx/editors/cxMaskEdit.h"
#include "cx/editors/cxPopupEdit.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

void Pump() { Application->ProcessMessages(); }

// An editor of the class with a mask of state.range(0) characters ("Text" repeated, or "00-" when
// state.range(1) is 1), set before it is shown as a form file sets it: shown, focused, four keys
// typed at its start, freed.
template <class TEditor>
void BM_CxEditorWithLongMask(benchmark::State& state) {
  SetScreenSize(1600, 900);
  TForm form(nullptr);
  form.SetBounds(0, 0, 800, 200);
  form.Show();
  Pump();
  const String word = state.range(1) ? u"00-" : u"Text";
  String mask;
  while (static_cast<int>(mask.size()) < state.range(0)) mask += word;
  for (auto _ : state) {
    auto* edit = new TEditor(&form);
    edit->ActiveProperties()->SetEditMask(mask);
    edit->SetParent(&form);
    edit->SetBounds(10, 10, 300, 21);
    Pump();
    edit->SetFocus();
    SimulateKeyPress(VK_HOME);
    SimulateText(u"1234");
    Pump();
    delete edit;
    Pump();
  }
}
BENCHMARK_TEMPLATE(BM_CxEditorWithLongMask, TcxMaskEdit)->ArgsProduct({{4, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CxEditorWithLongMask, TcxMRUEdit)->ArgsProduct({{4, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);
BENCHMARK_TEMPLATE(BM_CxEditorWithLongMask, TcxPopupEdit)->ArgsProduct({{4, 10000}, {0, 1}})->Unit(benchmark::kMillisecond);

}  // namespace

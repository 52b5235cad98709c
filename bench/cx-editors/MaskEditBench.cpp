// Masked-edit benchmarks: typing 10,000 characters into a focused edit with a regular-expression
// mask, through the message loop (target: under 300 ms); a standard mask of 10,000 characters.
#include <benchmark/benchmark.h>

#include <functional>

#include "cx/editors/cxMaskEdit.h"
#include "platform/forms/Forms.h"
#include "platform/win/Windows.h"

namespace {

void Pump() { Application->ProcessMessages(); }

// A mask edit 700 pixels wide on a shown form, focused; the mask is set by `prepare` first.
TcxMaskEdit* FocusedMaskEdit(TForm& form, const std::function<void(TcxMaskEdit*)>& prepare = nullptr) {
  SetScreenSize(1600, 900);
  form.SetBounds(0, 0, 800, 200);
  auto* edit = new TcxMaskEdit(&form);
  edit->SetParent(&form);
  edit->SetBounds(10, 10, 700, 21);
  if (prepare) prepare(edit);
  form.Show();
  Pump();
  edit->SetFocus();
  Pump();
  return edit;
}

void BM_TypeIntoRegExprMaskEdit(benchmark::State& state) {
  TForm form(nullptr);
  TcxMaskEdit* edit = FocusedMaskEdit(form, [](TcxMaskEdit* AEdit) {
    AEdit->ActiveProperties()->SetMaskKind(emkRegExpr);
    AEdit->ActiveProperties()->SetEditMask(u"([a-z]+\\d*[\\s,;]+)*");
  });
  // Every character fits the mask.
  const String chunk = u"ivanov12 petr, otdel kadrov; ";
  String typing;
  while (typing.size() < 10000) typing += chunk;
  typing.resize(10000);
  for (auto _ : state) {
    edit->SetEditValue(String());
    Pump();
    for (Char c : typing) {
      SimulateText(String(1, c));
      Pump();
    }
    if (edit->Text() != typing) state.SkipWithError("not every character was accepted");
  }
  state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_TypeIntoRegExprMaskEdit)->Unit(benchmark::kMillisecond);

// A standard mask of 10,000 characters set on a focused edit, four digits typed and the value
// emptied again.
void BM_LongStandardMask(benchmark::State& state) {
  TForm form(nullptr);
  TcxMaskEdit* edit = FocusedMaskEdit(form);
  String mask;
  while (static_cast<int>(mask.size()) < state.range(0)) mask += u"00-";
  for (auto _ : state) {
    edit->ActiveProperties()->SetEditMask(mask);
    edit->SetEditValue(String());
    Pump();
    SimulateKeyPress(VK_HOME);
    SimulateText(u"1234");
    Pump();
    if (edit->Text().substr(0, 6) != u"12-34-") state.SkipWithError("the digits did not arrive");
    edit->ActiveProperties()->SetEditMask(String());
    Pump();
  }
}
BENCHMARK(BM_LongStandardMask)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace

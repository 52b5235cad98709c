// Reading and writing back a form file of many controls: N edits (or labels) on one form, as a
// form file of any size may hold. The cost should grow with the file, not with its square.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Streams.h"

namespace {

std::string FormOfControls(int Count, const char* ClassName, const char* Extra) {
  std::string text = "object ManyForm: TForm\n  Left = 0\n  Top = 0\n  Width = 800\n  Height = 600\n";
  for (int i = 0; i < Count; ++i) {
    const std::string n = std::to_string(i + 1);
    text += std::string("  object Control") + n + ": " + ClassName + "\n    Left = " + std::to_string(8 + i % 40 * 12) +
            "\n    Top = " + std::to_string(8 + i / 40 % 40 * 12) + "\n    Width = 121\n    Height = 21\n" + Extra +
            "  end\n";
  }
  return text + "end\n";
}

void ReadAndWriteForm(benchmark::State& state, const char* ClassName, const char* Extra) {
  const int count = static_cast<int>(state.range(0));
  const std::string text = FormOfControls(count, ClassName, Extra);
  TMemoryStream binary;
  ObjectTextToBinary(Utf8ToString(text), &binary);
  for (auto _ : state) {
    std::unique_ptr<TForm> form(new TForm(nullptr));
    binary.SetPosition(0);
    ReadComponent(&binary, form.get());
    TMemoryStream written;
    WriteComponent(&written, form.get());
    benchmark::DoNotOptimize(written.Size());
  }
  state.counters["file KB"] = static_cast<double>(text.size()) / 1024;
}

void BM_ReadFormOfEdits(benchmark::State& state) { ReadAndWriteForm(state, "TEdit", "    TabOrder = 0\n    Text = 'Edit'\n"); }
BENCHMARK(BM_ReadFormOfEdits)->Arg(800)->Arg(1600)->Arg(6400)->Arg(12800)->Unit(benchmark::kMillisecond);

void BM_ReadFormOfLabels(benchmark::State& state) { ReadAndWriteForm(state, "TLabel", "    Caption = 'Label'\n"); }
BENCHMARK(BM_ReadFormOfLabels)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

}  // namespace

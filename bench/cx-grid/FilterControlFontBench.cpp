// A filter control read from a form file whose font height is at an edge (the largest integer),
// shown and painted: it must cost within ten times one of an ordinary height.
#include <benchmark/benchmark.h>

#include <string>

#include "cx/grid/cxFilterControl.h"
#include "platform/classes/Filer.h"
#include "platform/classes/FormResources.h"
#include "platform/forms/Forms.h"
#include "platform/rtl/Streams.h"
#include "platform/win/Windows.h"

namespace {

void BM_FilterControlReadWithFontHeight(benchmark::State& state) {
  SetScreenSize(1024, 768);
  TForm form(nullptr);
  form.SetBounds(0, 0, 600, 400);
  form.Show();
  Application->ProcessMessages();
  const String text = u"object FilterControl1: TcxFilterControl\n  Left = 16\n  Top = 16\n  Width = 400\n"
                      u"  Height = 200\n  Font.Height = " +
                      Utf8ToString(std::to_string(state.range(0))) + u"\nend\n";
  TMemoryStream stream;
  ObjectTextToBinary(text, &stream);
  for (auto _ : state) {
    auto* control = new TcxFilterControl(&form);
    control->SetParent(&form);
    stream.SetPosition(0);
    ReadComponent(&stream, control);
    Application->ProcessMessages();
    control->Repaint();
    delete control;
    Application->ProcessMessages();
  }
}
BENCHMARK(BM_FilterControlReadWithFontHeight)->Arg(-11)->Arg(2147483647)->Unit(benchmark::kMillisecond);

}  // namespace

// Toolbar benchmarks: a layout of 20 bars and 500 links saved to and loaded from an INI file
// (targets: 20 ms each) and the registry (30 ms each); a hostile INI layout of thousands of bars and
// links (target: 5 s); the prefix search of a combo of 10,000
// strings for one typed text (target: 1 ms a keystroke).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "dx/bars/dxBarBars.h"
#include "dx/bars/dxBarButton.h"
#include "dx/bars/dxBarCombo.h"
#include "dx/bars/dxBarLayoutStore.h"
#include "dx/bars/dxBarManager.h"
#include "platform/classes/IniFiles.h"
#include "platform/classes/Registry.h"
#include "platform/classes/RegistryStore.h"
#include "platform/forms/Forms.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/rtl/NumberText.h"

namespace {

constexpr int kBars = 20;
constexpr int kLinksPerBar = 25;

// A form whose manager has 20 bars of 25 links each, the links over 100 named buttons.
struct TLayoutFixture {
  std::unique_ptr<TForm> form = std::make_unique<TForm>(nullptr);
  TdxBarManager* manager;
  std::string folder;

  TLayoutFixture() {
    char pattern[] = "/tmp/bench-bars-XXXXXX";
    folder = ::mkdtemp(pattern);
    SetRegistryStoreFileName(Utf8ToString(folder + "/registry.txt"));
    form->SetName(u"BenchForm");
    manager = new TdxBarManager(form.get());
    manager->SetName(u"Bars");
    std::vector<TdxBarButton*> buttons;
    for (int i = 0; i < 100; ++i) {
      auto* button = new TdxBarButton(form.get());
      button->SetName(u"Command" + IntToStr(i));
      button->SetCaption(u"Command " + IntToStr(i));
      button->SetCategory(0);
      buttons.push_back(button);
    }
    for (int n = 0; n < kBars; ++n) {
      TdxBar* bar = manager->Bars()->Add();
      bar->SetCaption(u"Bar " + IntToStr(n));
      for (int j = 0; j < kLinksPerBar; ++j) {
        TdxBarItemLink* link = bar->ItemLinks()->Add();
        link->SetItem(buttons[(n * kLinksPerBar + j) % buttons.size()]);
        if (j % 5 == 0) {
          link->SetUserCaption(u"Mine " + IntToStr(j));
          link->SetUserDefine(TdxBarUserDefines{udCaption});
        }
      }
    }
  }
  ~TLayoutFixture() {
    form.reset();
    SetRegistryStoreFileName(String());
    std::filesystem::remove_all(folder);
  }
  String IniFile() const { return Utf8ToString(folder + "/layout.ini"); }
};

void BM_SaveLayoutToIniFile(benchmark::State& state) {
  TLayoutFixture fixture;
  for (auto _ : state) fixture.manager->SaveToIniFile(fixture.IniFile());
}
BENCHMARK(BM_SaveLayoutToIniFile)->Unit(benchmark::kMillisecond);

void BM_LoadLayoutFromIniFile(benchmark::State& state) {
  TLayoutFixture fixture;
  fixture.manager->SaveToIniFile(fixture.IniFile());
  for (auto _ : state) fixture.manager->LoadFromIniFile(fixture.IniFile());
}
BENCHMARK(BM_LoadLayoutFromIniFile)->Unit(benchmark::kMillisecond);

void BM_SaveLayoutToRegistry(benchmark::State& state) {
  TLayoutFixture fixture;
  for (auto _ : state) fixture.manager->SaveToRegistry(u"\\Software\\Bench\\Bars");
}
BENCHMARK(BM_SaveLayoutToRegistry)->Unit(benchmark::kMillisecond);

void BM_LoadLayoutFromRegistry(benchmark::State& state) {
  TLayoutFixture fixture;
  fixture.manager->SaveToRegistry(u"\\Software\\Bench\\Bars");
  for (auto _ : state) fixture.manager->LoadFromRegistry(u"\\Software\\Bench\\Bars");
}
BENCHMARK(BM_LoadLayoutFromRegistry)->Unit(benchmark::kMillisecond);

// A hostile file of 3,000 links on one bar and 3,000 bar sections under a count of two billion: the
// links are read once each, the bars up to a thousand (target: 5 s, the lists built again for every
// link took minutes).
void BM_LoadThousandsOfStoredBarsAndLinks(benchmark::State& state) {
  constexpr int kMany = 3000;
  TLayoutFixture fixture;
  fixture.manager->SaveToIniFile(fixture.IniFile());
  {
    TMemIniFile ini(fixture.IniFile());
    ini.WriteString(u"BenchForm.Bars.Main", u"BarCount", u"2000000000");
    for (int i = 0; i < kMany; ++i) {
      ini.WriteString(u"BenchForm.Bars.Bar0.ItemLink" + IntToStr(i), u"ItemName", u"Command0");
      const String section = u"BenchForm.Bars.Bar" + IntToStr(i + 1);
      ini.WriteString(section, u"Row", u"0");
      ini.WriteString(section, u"Caption", u"Bar " + IntToStr(i + 1));
      ini.WriteString(section, u"Visible", u"1");
    }
    ini.UpdateFile();
  }
  for (auto _ : state) fixture.manager->LoadFromIniFile(fixture.IniFile());
  if (fixture.manager->Bars()->Count() != 1000) state.SkipWithError("not a thousand bars");
}
BENCHMARK(BM_LoadThousandsOfStoredBarsAndLinks)->Unit(benchmark::kMillisecond)->Iterations(3);

// Forgets the most memory the process has held so far: what a benchmark's setup took is not its own.
void ForgetPeakResident() { std::ofstream("/proc/self/clear_refs") << "5"; }

// A memory figure of the process's status (VmHWM: the most it has held; VmRSS: what it holds), in MB.
double ResidentMegabytes(const char* Figure) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string prefix = Figure;
  while (std::getline(status, line))
    if (line.rfind(prefix, 0) == 0) return std::stod(line.substr(prefix.size())) / 1024;
  return 0;
}

double PeakResidentMegabytes() { return ResidentMegabytes("VmHWM:"); }

// A registry layout whose first link holds a glyph of Side x Side at BitCount bits a pixel (targets:
// 0.5 s and 100 MB; the largest the bitmap reader takes, 2^28 pixels, took 13.9 s and 609 MB when
// the toolbar sized its button to it).
void LoadLayoutWithStoredGlyph(benchmark::State& state, int Side, int BitCount) {
  TLayoutFixture fixture;
  fixture.form->SetBounds(0, 0, 1024, 768);
  fixture.form->Show();
  fixture.manager->SaveToRegistry(u"\\Software\\Bench\\Bars");
  {
    TdxBarItemLink* link = fixture.manager->Bars()->Items(0)->ItemLinks()->Items(0);
    link->SetUserDefine(TdxBarUserDefines{udGlyph});
    TRegistry registry;
    registry.OpenKey(u"\\Software\\Bench\\Bars\\Bar0\\ItemLink0", false);
    const auto flags = static_cast<unsigned char>(link->UserDefine().Bits());
    registry.WriteBinaryData(u"UserDefine", &flags, 1);
    std::vector<Pixel> pixels(static_cast<size_t>(Side) * Side, 0xFF000000u);
    TMemoryStream stream;
    WriteBmpFile(&stream, pixels.data(), Side, Side, BitCount);
    registry.WriteBinaryData(u"UserGlyph", stream.Memory(), static_cast<int>(stream.Size()));
  }
  ForgetPeakResident();
  for (auto _ : state) fixture.manager->LoadFromRegistry(u"\\Software\\Bench\\Bars");
  state.counters["peak_MB"] = PeakResidentMegabytes();
}

void BM_LoadLayoutWithTheLargestGlyphAButtonShows(benchmark::State& state) {
  LoadLayoutWithStoredGlyph(state, kMostStoredGlyphSide, 32);
}
BENCHMARK(BM_LoadLayoutWithTheLargestGlyphAButtonShows)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_LoadLayoutWithTheLargestGlyphTheReaderTakes(benchmark::State& state) {
  LoadLayoutWithStoredGlyph(state, 1 << 14, 1);
}
BENCHMARK(BM_LoadLayoutWithTheLargestGlyphTheReaderTakes)->Unit(benchmark::kMillisecond)->Iterations(3);

// A registry layout of range(0) links on one bar, each with its own glyph of the largest side a button
// shows at 32 bits a pixel, range(1) different pictures among them; load_MB is the most the load held
// above what the process held before it (targets: 1 ms a link, and the load's memory within the
// layout's glyph bound; every link's picture was decoded: 6 to 8 ms and 0.5 MB a link).
void BM_LoadLayoutWithManyStoredGlyphs(benchmark::State& state) {
  const auto kLinks = static_cast<int>(state.range(0));
  const auto kDistinct = static_cast<int>(state.range(1));
  constexpr int kSide = kMostStoredGlyphSide;
  TLayoutFixture fixture;
  fixture.form->SetBounds(0, 0, 1024, 768);
  fixture.form->Show();
  TdxBar* bar = fixture.manager->Bars()->Items(0);
  for (int j = bar->ItemLinks()->Count(); j < kLinks; ++j)
    bar->ItemLinks()->Add()->SetItem(bar->ItemLinks()->Items(j % kLinksPerBar)->Item());
  fixture.manager->SaveToRegistry(u"\\Software\\Bench\\Bars");
  {
    const auto flags = static_cast<unsigned char>(TdxBarUserDefines{udGlyph}.Bits());
    TRegistry registry;
    for (int j = 0; j < kLinks; ++j) {
      registry.OpenKey(u"\\Software\\Bench\\Bars\\Bar0\\ItemLink" + IntToStr(j), false);
      registry.WriteBinaryData(u"UserDefine", &flags, 1);
      const Pixel colour = 0xFF000000u | static_cast<Pixel>(j % kDistinct);
      std::vector<Pixel> pixels(static_cast<size_t>(kSide) * kSide, colour);
      TMemoryStream stream;
      WriteBmpFile(&stream, pixels.data(), kSide, kSide, 32);
      registry.WriteBinaryData(u"UserGlyph", stream.Memory(), static_cast<int>(stream.Size()));
    }
  }
  ForgetPeakResident();
  const double before = ResidentMegabytes("VmRSS:");
  for (auto _ : state) fixture.manager->LoadFromRegistry(u"\\Software\\Bench\\Bars");
  state.counters["load_MB"] = PeakResidentMegabytes() - before;
}
BENCHMARK(BM_LoadLayoutWithManyStoredGlyphs)
    ->Args({100, 100})
    ->Args({400, 400})
    ->Args({400, 4})
    ->Args({1000, 1000})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

// 250 and 1,000 (the most a layout keeps) bars of 10 links each, all docked at the top of a shown form,
// one bar a row (targets: 0.5 s and 100 MB for 1,000, and a cost linear in the bars; each bar's
// bounds aligned the whole form anew: 2.7 to 4.5 s).
void BM_LoadDockedBarsOfTenLinks(benchmark::State& state) {
  const auto kStoredBars = static_cast<int>(state.range(0));
  TLayoutFixture fixture;
  fixture.form->SetBounds(0, 0, 1024, 768);
  fixture.form->Show();
  fixture.manager->SaveToIniFile(fixture.IniFile());
  {
    TMemIniFile ini(fixture.IniFile());
    ini.EraseSection(u"BenchForm.Bars.Main");
    ini.WriteString(u"BenchForm.Bars.Main", u"BarCount", IntToStr(kStoredBars));
    for (int i = 0; i < kStoredBars; ++i) {
      const String section = u"BenchForm.Bars.Bar" + IntToStr(i);
      ini.WriteString(section, u"Caption", u"Bar " + IntToStr(i));
      ini.WriteString(section, u"DockingStyle", u"1");
      ini.WriteString(section, u"Row", IntToStr(i));
      ini.WriteString(section, u"Visible", u"1");
      ini.WriteString(section, u"ItemLinkCount", u"10");
      for (int j = 0; j < 10; ++j)
        ini.WriteString(section + u".ItemLink" + IntToStr(j), u"ItemName", u"Command" + IntToStr((i + j) % 100));
    }
    ini.UpdateFile();
  }
  ForgetPeakResident();
  for (auto _ : state) fixture.manager->LoadFromIniFile(fixture.IniFile());
  state.counters["peak_MB"] = PeakResidentMegabytes();
  if (fixture.manager->Bars()->Count() != kStoredBars) state.SkipWithError("bars missing");
}
BENCHMARK(BM_LoadDockedBarsOfTenLinks)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ComboFindPrefix(benchmark::State& state) {
  TForm form(nullptr);
  auto* manager = new TdxBarManager(&form);
  (void)manager;
  auto* combo = new TdxBarCombo(&form);
  combo->Items()->BeginUpdate();
  for (int i = 0; i < 10000; ++i) combo->Items()->Add(u"Сотрудник " + IntToStr(i));
  combo->Items()->EndUpdate();
  // A text no string begins with: the whole list is compared.
  for (auto _ : state) benchmark::DoNotOptimize(combo->FindPrefix(u"сотрудник 99x"));
}
BENCHMARK(BM_ComboFindPrefix)->Unit(benchmark::kMicrosecond);

}  // namespace

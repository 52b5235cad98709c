// The workbook reader on the largest sheet the format holds, 65,536 rows of 256 columns: every cell
// a number (a row of RK values a record, about 101 MB), and every cell a text naming one of 256
// shared strings (235 MB). Reported: the processor time of a read, the heap the read workbook
// holds, and the most memory the process held beyond what it had before the read (the file's
// bytes), per file byte and per cell.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <time.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <vector>

#include "platform/office/Workbook.h"

namespace {

constexpr std::uint32_t kRows = 65536, kColumns = 256;

using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, unsigned v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, v & 0xFFFF);
  Put16(b, v >> 16);
}
// A record's header; its data follows.
void Header(Bytes& b, unsigned type, unsigned length) {
  Put16(b, type);
  Put16(b, length);
}
void Bof(Bytes& b, unsigned kind) {
  Header(b, 0x0809, 16);
  Put16(b, 0x0600);
  Put16(b, kind);
  for (int i = 0; i < 12; ++i) b.push_back(0);
}
void Eof(Bytes& b) { Header(b, 0x000A, 0); }

// A BIFF8 workbook stream of one full sheet; Text: shared strings, else numbers.
Bytes FullSheet(bool Text) {
  Bytes b;
  b.reserve(Text ? 236'000'000 : 102'000'000);
  Bof(b, 0x0005);
  if (Text) {
    Bytes sst;
    Put32(sst, kRows * kColumns);
    Put32(sst, 256);
    for (unsigned i = 0; i < 256; ++i) {
      const std::string s = "text " + std::to_string(i);
      Put16(sst, static_cast<unsigned>(s.size()));
      sst.push_back(0);  // 8-bit characters
      sst.insert(sst.end(), s.begin(), s.end());
    }
    Header(b, 0x00FC, static_cast<unsigned>(sst.size()));
    b.insert(b.end(), sst.begin(), sst.end());
  }
  const std::size_t offsetAt = b.size() + 4;
  Header(b, 0x0085, 9);
  Put32(b, 0);
  Put16(b, 0);
  b.push_back(1);
  b.push_back(0);
  b.push_back('S');
  Eof(b);
  const std::uint32_t sheetAt = static_cast<std::uint32_t>(b.size());
  for (int i = 0; i < 4; ++i) b[offsetAt + static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(sheetAt >> (8 * i));
  Bof(b, 0x0010);
  for (std::uint32_t row = 0; row < kRows; ++row) {
    if (Text) {
      for (std::uint32_t column = 0; column < kColumns; ++column) {
        Header(b, 0x00FD, 10);
        Put16(b, row);
        Put16(b, column);
        Put16(b, 15);
        Put32(b, (row + column) & 0xFF);
      }
    } else {
      Header(b, 0x00BD, 6 + 6 * kColumns);
      Put16(b, row);
      Put16(b, 0);
      for (std::uint32_t column = 0; column < kColumns; ++column) {
        Put16(b, 15);
        Put32(b, ((row * kColumns + column) << 2) | 0x02);
      }
      Put16(b, kColumns - 1);
    }
  }
  Eof(b);
  return b;
}

double CpuMs() {
  timespec now{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
  return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

double HeapMB() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1024.0 * 1024.0);
}

double StatusMB(const char* Field) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(Field, 0) == 0) return std::stod(line.substr(std::string(Field).size())) / 1024.0;
  return 0;
}

// The peak of the resident memory starts again from what is resident now.
void ResetPeak() { std::ofstream("/proc/self/clear_refs") << "5"; }

void ReadFullSheet(benchmark::State& state, bool Text) {
  const Bytes file = FullSheet(Text);
  const double fileMB = static_cast<double>(file.size()) / (1024.0 * 1024.0);
  double cpuMs = 0, heldMB = 0, peakMB = 0;
  std::size_t cells = 0;
  for (auto _ : state) {
    const double heapBefore = HeapMB();
    const double residentBefore = StatusMB("VmRSS:");
    ResetPeak();
    const double cpuBefore = CpuMs();
    {
      const Workbook book = ReadWorkbook(file);
      cpuMs = CpuMs() - cpuBefore;
      heldMB = HeapMB() - heapBefore;
      cells = book.sheets.at(0).cells.size();
      benchmark::DoNotOptimize(book.sheets.at(0).Cell(kRows - 1, kColumns - 1));
    }
    peakMB = StatusMB("VmHWM:") - residentBefore;
  }
  state.counters["file_MB"] = fileMB;
  state.counters["read_cpu_ms"] = cpuMs;
  state.counters["held_MB"] = heldMB;
  state.counters["peak_new_MB"] = peakMB;
  state.counters["held_per_file_byte"] = heldMB / fileMB;
  state.counters["held_bytes_per_cell"] = heldMB * 1024 * 1024 / static_cast<double>(cells);
}

void BM_FullSheetOfNumbers(benchmark::State& state) { ReadFullSheet(state, false); }
void BM_FullSheetOfSharedTexts(benchmark::State& state) { ReadFullSheet(state, true); }

}  // namespace

BENCHMARK(BM_FullSheetOfNumbers)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FullSheetOfSharedTexts)->Unit(benchmark::kMillisecond)->Iterations(1);

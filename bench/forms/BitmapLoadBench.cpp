// Loading large bitmap files into a bitmap: a 1-bit 4096 x 4096 file (2 MB, 16 megapixels) and a
// 24-bit one of the same size, from a memory stream as a picture's stored bytes are read.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <vector>

#include "platform/forms/Graphic.h"
#include "platform/forms/Picture.h"
#include "platform/gdi/BmpFormat.h"
#include "platform/rtl/Streams.h"

namespace {

// A checkered image written as a BMP file of `bits` per pixel.
void WriteCheckered(TMemoryStream& file, int side, int bits) {
  std::vector<Pixel> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < side; ++y)
    for (int x = 0; x < side; ++x) pixels[static_cast<size_t>(y) * side + x] = ((x ^ y) & 8) ? 0xFFFFFFFFu : 0xFF000000u;
  WriteBmpFile(&file, pixels.data(), side, side, bits);
}

void LoadLargeBitmap(benchmark::State& state) {
  TMemoryStream file;
  WriteCheckered(file, 4096, static_cast<int>(state.range(0)));
  for (auto _ : state) {
    TBitmap bitmap;
    file.SetPosition(0);
    bitmap.LoadFromStream(&file);
    benchmark::DoNotOptimize(bitmap.Width());
  }
  state.counters["file MB"] = static_cast<double>(file.Size()) / (1 << 20);
}
BENCHMARK(LoadLargeBitmap)->Arg(1)->Arg(24)->Unit(benchmark::kMillisecond);

// The picture fuzz target's path: a 1-bit 4096 x 4096 file read by a picture and drawn stretched
// onto a 96 x 64 bitmap. Run alone (--benchmark_filter) for the peak resident size to be its own.
void BM_PictureOfLarge1BitBitmapDrawnSmall(benchmark::State& state) {
  TMemoryStream file;
  WriteCheckered(file, 4096, 1);
  for (auto _ : state) {
    file.SetPosition(0);
    TPicture picture;
    picture.LoadFromStream(&file);
    TBitmap target;
    target.SetSize(96, 64);
    target.Canvas()->StretchDraw(RECT{0, 0, 96, 64}, picture.Graphic());
    benchmark::DoNotOptimize(target.Canvas()->Pixels(10, 10));
  }
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  state.counters["peak resident MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_PictureOfLarge1BitBitmapDrawnSmall)->Unit(benchmark::kMillisecond);

}  // namespace

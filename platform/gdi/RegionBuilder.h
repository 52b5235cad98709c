// Internal: building canonical banded regions from rows or bands of spans.
#pragma once

#include <span>
#include <utility>

#include "platform/gdi/Region.h"
#include "platform/gdi/SmallVector.h"
#include "platform/rtl/WinDef.h"

// A run of pixels [left, right) on one row or band.
struct Span {
  int left;
  int right;
};

// The spans of one row or band: a few, kept off the heap.
using SpanList = SmallVector<Span, 16>;

// Sorts spans, drops empty ones and merges those that overlap or touch.
void NormalizeSpans(SpanList& spans);

// Collects bands top to bottom; bands must not overlap and must come in order.
class RegionBuilder {
 public:
  // `spans` must be normalised.
  void AddBand(int top, int bottom, std::span<const Span> spans);
  // Normalises `spans` first.
  void AddRow(int y, SpanList& spans);
  GdiRegion Take() { return GdiRegion::FromCanonical(std::move(rects_)); }

 private:
  GdiRegion::Rectangles rects_;
  std::size_t lastBandStart_ = static_cast<std::size_t>(-1);
};

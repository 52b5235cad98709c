// What the edges checks give every control: integer values at their edges, sizes at the edges and
// the way back from them, and the errors the application's handler was given on the way.
#pragma once

#include <climits>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Forms.h"
#include "platform/rtl/Exceptions.h"

inline constexpr Int64 kEdgeValues[] = {0, -1, INT_MAX, INT_MIN};

struct TEdgeSize {
  int Width;
  int Height;
};
inline constexpr TEdgeSize kEdgeSizes[] = {{0, 0}, {1, 1}, {7, 7}, {32000, 20}, {20, 32000}};
// The way from large to nothing a sized control takes before it is given its own size back.
inline constexpr TEdgeSize kSizedThrough[] = {{32000, 20}, {20, 32000}, {0, 0}};

// An error the application's handler was given (a paint or a message that raised).
class THandledErrors {
 public:
  THandledErrors() {
    Application->OnException = [this](TObject*, Exception& e) { errors_ += " " + StringToUtf8(e.Message()); };
  }
  ~THandledErrors() { Application->OnException = nullptr; }
  THandledErrors(const THandledErrors&) = delete;
  THandledErrors& operator=(const THandledErrors&) = delete;
  std::string Take() { return std::exchange(errors_, std::string()); }

 private:
  std::string errors_;
};

// A few looks at the message queue, for what a step posted (a paint, a layout) to be handled in
// whichever loop runs.
inline void AddLooks(std::vector<std::function<void()>>& steps, int count = 6) {
  for (int i = 0; i < count; ++i) steps.push_back([] {});
}

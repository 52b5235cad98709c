// Work done in parts that must all be tried: a part that fails keeps the others from neither
// running nor being reported.
#pragma once

#include <exception>

// Runs parts, keeping the first failure; Rethrow raises it once every part had its turn.
class TFirstFailure {
 public:
  // False when the part failed.
  template <class F>
  bool Run(F part) {
    try {
      part();
      return true;
    } catch (...) {
      if (!first_) first_ = std::current_exception();
      return false;
    }
  }
  void Rethrow() const {
    if (first_) std::rethrow_exception(first_);
  }

 private:
  std::exception_ptr first_;
};

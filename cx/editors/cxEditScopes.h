// Scope guards of the editor framework: a bracket of BeginUpdate/EndUpdate and a flag raised for
// the duration of a call, both undone on every way out (exceptions included).
#pragma once

#include <functional>

#include "platform/classes/WeakComponent.h"

template <class T>
class TcxUpdateScope {
 public:
  explicit TcxUpdateScope(T* AObject) : object_(AObject) { object_->BeginUpdate(); }
  ~TcxUpdateScope() { object_->EndUpdate(); }
  TcxUpdateScope(const TcxUpdateScope&) = delete;
  TcxUpdateScope& operator=(const TcxUpdateScope&) = delete;

 private:
  T* object_;
};

// Sets the flag and restores its previous value at the end. A flag of an editor whose handlers run
// under the scope (and may free it) is given the editor's weak link: it is put back only while the
// editor lives.
class TcxFlagScope {
 public:
  explicit TcxFlagScope(bool& AFlag) : flag_(AFlag), saved_(AFlag) { flag_ = true; }
  template <class T>
  TcxFlagScope(bool& AFlag, const TWeakComponent<T>& AHolder)
      : flag_(AFlag), saved_(AFlag), holderAlive_([&AHolder] { return AHolder.Get() != nullptr; }) {
    flag_ = true;
  }
  ~TcxFlagScope() {
    if (!holderAlive_ || holderAlive_()) flag_ = saved_;
  }
  TcxFlagScope(const TcxFlagScope&) = delete;
  TcxFlagScope& operator=(const TcxFlagScope&) = delete;

 private:
  bool& flag_;
  bool saved_;
  std::function<bool()> holderAlive_;
};

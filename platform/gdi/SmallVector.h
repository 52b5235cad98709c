// A growable array of plain values that keeps its first N inside itself and goes to the heap only
// beyond that: most regions are one rectangle or a few, and each heap block costs an allocation.
#pragma once

#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <span>
#include <type_traits>

template <class T, std::size_t N>
class SmallVector {
  // Elements are copied as bytes and never destroyed one by one.
  static_assert(std::is_trivially_copyable_v<T> && std::is_trivially_destructible_v<T>);
  static_assert(N > 0);

 public:
  SmallVector() = default;
  SmallVector(const SmallVector& o) { Assign(o.data(), o.size_); }
  SmallVector(SmallVector&& o) noexcept { Take(o); }
  SmallVector& operator=(const SmallVector& o) {
    if (this != &o) Assign(o.data(), o.size_);
    return *this;
  }
  SmallVector& operator=(SmallVector&& o) noexcept {
    if (this != &o) {
      heap_.reset();
      capacity_ = N;
      Take(o);
    }
    return *this;
  }
  ~SmallVector() = default;

  std::size_t size() const { return size_; }
  bool empty() const { return size_ == 0; }
  std::size_t capacity() const { return capacity_; }
  T* data() { return heap_ ? heap_.get() : Inline(); }
  const T* data() const { return heap_ ? heap_.get() : Inline(); }
  T* begin() { return data(); }
  T* end() { return data() + size_; }
  const T* begin() const { return data(); }
  const T* end() const { return data() + size_; }
  T& operator[](std::size_t i) { return data()[i]; }
  const T& operator[](std::size_t i) const { return data()[i]; }
  T& front() { return data()[0]; }
  T& back() { return data()[size_ - 1]; }
  const T& front() const { return data()[0]; }
  const T& back() const { return data()[size_ - 1]; }
  std::span<const T> View() const { return {data(), size_}; }

  void push_back(const T& value) {
    if (size_ == capacity_) {
      // `value` may live in this array: copy it before the storage moves.
      const T copy = value;
      Grow(size_ + 1);
      ::new (data() + size_++) T(copy);
    } else {
      ::new (data() + size_++) T(value);
    }
  }
  void pop_back() { --size_; }
  void clear() { size_ = 0; }
  void reserve(std::size_t n) {
    if (n > capacity_) Grow(n);
  }
  // New elements are value-initialised.
  void resize(std::size_t n) {
    reserve(n);
    for (std::size_t i = size_; i < n; ++i) ::new (data() + i) T();
    size_ = n;
  }

  friend bool operator==(const SmallVector& a, const SmallVector& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end());
  }

 private:
  T* Inline() { return std::launder(reinterpret_cast<T*>(inline_)); }
  const T* Inline() const { return std::launder(reinterpret_cast<const T*>(inline_)); }

  // Doubles, so a long run of push_back costs few moves.
  void Grow(std::size_t atLeast) {
    const std::size_t n = std::max(atLeast, capacity_ * 2);
    auto bigger = std::make_unique_for_overwrite<T[]>(n);
    std::uninitialized_copy_n(data(), size_, bigger.get());
    heap_ = std::move(bigger);
    capacity_ = n;
  }

  // Reuses the storage held when it is large enough.
  void Assign(const T* items, std::size_t count) {
    if (count > capacity_) {
      size_ = 0;
      Grow(count);
    }
    std::uninitialized_copy_n(items, count, data());
    size_ = count;
  }

  // Expects this array empty and inline; leaves `o` so.
  void Take(SmallVector& o) {
    if (o.heap_) {
      heap_ = std::move(o.heap_);
      capacity_ = o.capacity_;
    } else {
      std::uninitialized_copy_n(o.Inline(), o.size_, Inline());
    }
    size_ = o.size_;
    o.size_ = 0;
    o.capacity_ = N;
  }

  alignas(T) std::byte inline_[N * sizeof(T)];
  std::unique_ptr<T[]> heap_;
  std::size_t size_ = 0;
  std::size_t capacity_ = N;
};

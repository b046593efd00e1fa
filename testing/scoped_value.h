// The one guard of the tests for process-wide state: it gives a variable a
// value for the guard's lifetime and puts the old value back at its end, so
// that a test (or a row of a table) leaves nothing behind for the next one.
#pragma once

#include <utility>

namespace kwtest {

template <typename T>
class ScopedValue {
 public:
  // Keeps the variable's value, to be put back; the variable is unchanged.
  explicit ScopedValue(T& variable) : variable_(variable), saved_(variable) {}
  // Keeps the variable's value and gives it value until the guard ends.
  ScopedValue(T& variable, T value) : variable_(variable), saved_(variable) {
    variable_ = std::move(value);
  }
  ~ScopedValue() { variable_ = std::move(saved_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

  // The value the variable had when the guard began.
  const T& saved() const { return saved_; }

 private:
  T& variable_;
  T saved_;
};

}  // namespace kwtest

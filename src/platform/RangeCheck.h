#pragma once
// Checked narrowing: a value that does not fit the target type raises the range error.
#include <concepts>
#include <limits>
#include <utility>
#include "Exceptions.h"

template <std::integral Narrow, std::integral Wide>
Narrow CheckedNarrow(Wide value) {
  if (!std::in_range<Narrow>(value)) throw ERangeError(QStringLiteral("Range check error"));
  return static_cast<Narrow>(value);
}

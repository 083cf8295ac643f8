#pragma once
// A table to write, given as its lines of cells, for the export tests.
#include "TableSource.h"

#include <QStringList>

#include <memory>
#include <vector>

inline TTableSource TableOfLines(std::vector<QStringList> lines) {
  auto held = std::make_shared<const std::vector<QStringList>>(std::move(lines));
  return {int(held->size()), held->empty() ? 0 : int(held->front().size()),
          [held](int row, int col) { return QStringView((*held)[size_t(row)][col]); }};
}

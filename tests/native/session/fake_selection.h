// A selection as a test keeps it: the lines it names, the last one focused.
#pragma once

#include <cstddef>
#include <vector>

#include "session/selection.h"

namespace ocelot::testing_support {

class FakeSelection : public session::Selection {
 public:
  std::vector<std::size_t> Selected() const override { return lines; }
  int Focused() const override { return lines.empty() ? -1 : static_cast<int>(lines.back()); }
  void SelectOnly(std::size_t i) override { lines = {i}; }
  void SelectExactly(const std::vector<std::size_t>& indexes) override { lines = indexes; }
  void SelectAll() override {}
  void Deselect(std::size_t i) override { std::erase(lines, i); }
  std::vector<std::size_t> lines;
};

}  // namespace ocelot::testing_support

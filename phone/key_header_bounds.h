// The bounds a key's documentation states: an integer range or a string's longest length.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

struct StatedRange {
  int64_t minimum = 0;
  int64_t maximum = 0;
};

// "N - M text" or "N..M" at the start of the line, or after a short label ("Value range: 1-10")
// when allowLabel. A range that a list names ("30-49 = User profiles") is no bound.
std::optional<StatedRange> RangeAtStart(std::string_view line, bool allowLabel);

// The first range a line states, at its start or in its words: "N..M", "from N to M", "between
// N and M".
std::optional<StatedRange> RangeIn(const std::vector<std::string>& lines);

// "max 40 characters", "maximum length 40", "at most 40 characters", "up to 40 characters".
std::optional<int64_t> MaxLengthIn(const std::vector<std::string>& lines);

}  // namespace pw::key_header

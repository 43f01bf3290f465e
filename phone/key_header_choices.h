// The values a key's documentation lists, one a line: "0 - Off", "1: On", "On = 1", "EOn = 1".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw::key_header {

struct ListedChoice {
  std::string text;
  int64_t value = 0;
};

// Whether a reader sees the line as one entry of a list: a listed value, a range, a numbered
// ("1. ", "1) ") or a bulleted line.
bool IsListLine(std::string_view line);

// The first run of two or more consecutive lines that list values in the same form; empty when
// there is none. A single such line, a range, "Default value: 1" and numbered prose list nothing.
std::vector<ListedChoice> ChoicesIn(const std::vector<std::string>& lines);

}  // namespace pw::key_header

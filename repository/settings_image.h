// The index and the setting records of a repository file, held in memory until every item
// has converted and the record count that precedes both is known. The index entries differ
// only in their keys, so only the keys are held and the entries are laid out when written.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string_view>
#include <vector>

#include "platform/byte_cursor.h"

namespace pw {

// Takes the file's bytes run by run, so that a file is written in pieces and a buffer in memory
// is filled with the very same bytes.
using ByteSink = std::function<void(std::span<const uint8_t>)>;

class SettingsImage {
 public:
  // Room for records settings whose texts hold textUnits code units in all.
  void Reserve(size_t records, size_t textUnits);
  void AddInteger(int32_t key, int32_t value);
  // text must hold at most 4095 code units.
  void AddString(int32_t key, std::u16string_view text);

  // Writes everything from the count of index entries to the count of deleted settings.
  void WriteTo(const ByteSink& sink) const;

 private:
  void StartRecord(int32_t key, uint8_t type);
  void WriteIndex(const ByteSink& sink) const;

  std::vector<int32_t> keys_;
  ByteWriter records_;
};

}  // namespace pw

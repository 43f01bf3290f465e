// The stored (method 0) data of an entry.
#include "archive/entry_data.h"

#include <vector>

#include "archive/ezf_exception.h"
#include "archive/inflate_engine.h"
#include "archive/zf_types.h"
#include "platform/file_stream.h"

namespace pw {

// Copies source from its start into archive in kChunkSize chunks, adding each chunk to the CRC-32
// and the size; a short read ends the loop, so a source of exactly whole chunks ends with one
// empty read.
StoredData StoreData(FileStream& source, uint64_t expectedSize, FileStream& archive) {
  std::vector<unsigned char> chunk(zf::kChunkSize);
  StoredData stored;
  source.Seek(0);
  for (;;) {
    const size_t got = source.Read(chunk.data(), chunk.size());
    stored.crc32 = UpdateCrc32(stored.crc32, chunk.data(), got);
    if (archive.Write(chunk.data(), got) != got)
      throw EZFException(zf_native::kDiskFull);
    stored.size += got;
    if (got < chunk.size())
      break;
  }
  // The bytes are already in the archive when this throws; the exception carries the expected and
  // the actual count.
  if (stored.size != expectedSize)
    throw EZFException(zf_native::kSourceSizeMismatch, {},
                       {std::to_string(expectedSize), std::to_string(stored.size)});
  return stored;
}

}  // namespace pw

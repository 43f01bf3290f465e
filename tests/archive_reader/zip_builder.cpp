// Writes archives byte by byte, so tests can state exactly what a reader is given.
#include "zip_builder.h"

#include <zlib.h>

#include <stdexcept>

#include "platform/byte_cursor.h"

namespace pw::test {
namespace {

// This general-purpose flag bit marks an entry whose CRC and sizes follow its data.
constexpr uint16_t kFlagDataDescriptor = 0x0008;

// Writes the CRC, then the stored size, then the uncompressed size. data.size() is the stored size
// because data is already compressed when the method is 8.
void PutCrcAndSizes(ByteWriter& out, const BuiltEntry& entry) {
  out.U32(entry.crc32);
  out.U32(static_cast<uint32_t>(entry.data.size()));
  out.U32(entry.uncompressedSize);
}

// The fields both headers share, from the version needed on; a streamed entry's local header
// leaves the CRC and sizes to its data descriptor.
void PutCommonFields(ByteWriter& out, const BuiltEntry& entry, bool local) {
  out.U16(20);
  // A streamed entry gets bit 8 even when the caller's flags lack it. A non-streamed entry keeps
  // the flags as given, even with bit 8 set.
  out.U16(entry.streamed ? entry.flags | kFlagDataDescriptor : entry.flags);
  out.U16(entry.method);
  out.U16(entry.dosTime);
  out.U16(entry.dosDate);
  if (local && entry.streamed)
    out.Bytes(std::string(12, '\0'));
  else
    PutCrcAndSizes(out, entry);
  out.U16(static_cast<uint16_t>(entry.name.size()));
  out.U16(static_cast<uint16_t>(entry.extra.size()));
}

}  // namespace

std::string RawDeflate(const std::string& data) {
  z_stream stream{};
  // Negative windowBits selects raw deflate with no zlib header or trailer, at level 9 with
  // memLevel 8.
  if (deflateInit2(&stream, 9, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
    throw std::runtime_error("deflateInit2");
  // deflateBound sizes the buffer so that a single Z_FINISH call can finish the stream. The buffer
  // is then trimmed to total_out.
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

BuiltEntry TrueEntry(std::string name, const std::string& data, uint16_t method) {
  BuiltEntry entry;
  entry.name = std::move(name);
  entry.method = method;
  entry.data = method == 8 ? RawDeflate(data) : data;
  // The CRC and uncompressed size are taken over the original data, not over the compressed bytes.
  entry.crc32 = static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size())));
  entry.uncompressedSize = static_cast<uint32_t>(data.size());
  return entry;
}

std::string BuildArchive(const std::vector<BuiltEntry>& entries) {
  ByteWriter out;
  std::vector<uint32_t> offsets;
  for (const BuiltEntry& entry : entries) {
    // Offsets count from the start of the returned string, so any bytes put in front of the
    // archive shift all of them.
    offsets.push_back(static_cast<uint32_t>(out.Size()));
    out.U32(0x04034B50);
    PutCommonFields(out, entry, true);
    out.Bytes(entry.name);
    out.Bytes(entry.extra);
    out.Bytes(entry.data);
    if (entry.streamed) {
      out.U32(0x08074B50);
      PutCrcAndSizes(out, entry);
    }
  }
  const uint32_t directoryStart = static_cast<uint32_t>(out.Size());
  for (size_t i = 0; i < entries.size(); ++i) {
    out.U32(0x02014B50);
    // This is the version made by, which only the directory header has. PutCommonFields continues
    // from the version needed.
    out.U16(20);
    PutCommonFields(out, entries[i], false);
    out.U16(0);  // comment length
    out.U16(0);  // disk number
    out.U16(0);  // internal attributes
    out.U32(entries[i].externalAttr);
    out.U32(offsets[i]);
    out.Bytes(entries[i].name);
    out.Bytes(entries[i].extra);
  }
  const uint32_t directorySize = static_cast<uint32_t>(out.Size()) - directoryStart;
  out.U32(0x06054B50);
  // These are the disk numbers, followed by the entry counts for this disk and in total, which are
  // equal. The final U16 is a comment length of 0, making the record 22 bytes.
  out.U16(0);
  out.U16(0);
  out.U16(static_cast<uint16_t>(entries.size()));
  out.U16(static_cast<uint16_t>(entries.size()));
  out.U32(directorySize);
  out.U32(directoryStart);
  out.U16(0);
  return std::string(out.Chars());
}

}  // namespace pw::test

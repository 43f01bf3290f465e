// Stored and deflated entry data, with the CRC-32 of every byte written.
#include "archive/entry_decompress.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "archive/ezf_exception.h"
#include "archive/inflate_engine.h"
#include "archive/zf_types.h"
#include "platform/file_stream.h"

namespace pw {
namespace {

constexpr size_t kReadChunk = 1 << 20;
constexpr size_t kInflateBuffer = 1 << 20;
constexpr size_t kSmallestInflateBuffer = 1 << 16;
constexpr size_t kStoredPiece = 65535;

// Buffers as large as the entry needs, up to their full size: a plugin's small entries
// should not cost megabytes of cleared memory each.
size_t BufferFor(uint64_t bytes, size_t smallest, size_t largest) {
  return static_cast<size_t>(std::clamp<uint64_t>(bytes, smallest, largest));
}

// Writes what the entry produced while keeping to its declared size; false once it passes.
class OutputWriter {
 public:
  OutputWriter(FileStream& output, uint64_t limit, InflateEngine engine)
      : output_(output), limit_(limit), engine_(engine) {}

  bool Write(const unsigned char* bytes, size_t n) {
    if (n > limit_ - result_.written) {
      result_.complete = false;
      n = static_cast<size_t>(limit_ - result_.written);
    }
    if (output_.Write(bytes, n) != n)
      throw EZFException(zf_native::kDiskFull);
    crc_ = UpdateCrc32(crc_, bytes, n, engine_);
    result_.written += n;
    return result_.complete;
  }

  void MarkIncomplete() { result_.complete = false; }

  TransferResult Result() const {
    TransferResult result = result_;
    result.crc32 = crc_;
    return result;
  }

 private:
  FileStream& output_;
  uint64_t limit_;
  InflateEngine engine_;
  uint32_t crc_ = 0;
  TransferResult result_;
};

// Reads the next chunk of the entry's data; fewer bytes than asked only at the file's end.
size_t ReadChunk(FileStream& archive, std::vector<unsigned char>& chunk, uint64_t& left) {
  const size_t want = static_cast<size_t>(std::min<uint64_t>(left, chunk.size()));
  const size_t got = archive.Read(chunk.data(), want);
  left = got < want ? 0 : left - got;
  return got;
}

struct InflateOutcome {
  TransferResult result;
  bool whole = false;  // the stream ended, having given exactly the declared size
};

InflateOutcome InflateWith(InflateEngine engine, FileStream& archive, const EntryDataSpan& span,
                           FileStream& output) {
  OutputWriter writer(output, span.uncompressedSize, engine);
  const std::unique_ptr<RawInflater> inflater = MakeRawInflater(engine);
  std::vector<unsigned char> chunk(BufferFor(span.compressedSize, 1, kReadChunk));
  std::vector<unsigned char> produced(
      BufferFor(span.uncompressedSize, kSmallestInflateBuffer, kInflateBuffer));
  archive.Seek(span.start);
  uint64_t left = span.compressedSize;
  for (;;) {
    if (inflater->InputLeft() == 0 && left > 0)
      inflater->SetInput(chunk.data(), ReadChunk(archive, chunk, left));
    const size_t inputBefore = inflater->InputLeft();
    size_t count = 0;
    const InflateStatus status = inflater->Inflate(produced.data(), produced.size(), count);
    if (count > 0 && !writer.Write(produced.data(), count))
      return {writer.Result()};
    if (status == InflateStatus::kStreamEnd) {
      const TransferResult result = writer.Result();
      return {result, result.complete && result.written == span.uncompressedSize};
    }
    if (status == InflateStatus::kDataError) {
      writer.MarkIncomplete();
      return {writer.Result()};
    }
    // The engine has all the input and gives nothing more: the stream ends here, and the size
    // and checksum tests tell whether it was whole.
    if (count == 0 && inflater->InputLeft() == inputBefore)
      return {writer.Result()};
  }
}

}  // namespace

TransferResult TransferStored(FileStream& archive, const EntryDataSpan& span, FileStream& output) {
  OutputWriter writer(output, span.uncompressedSize, PreferredInflateEngine());
  std::vector<unsigned char> chunk(BufferFor(span.compressedSize, 1, kReadChunk));
  archive.Seek(span.start);
  uint64_t left = span.compressedSize;
  while (left > 0) {
    const size_t got = ReadChunk(archive, chunk, left);
    for (size_t at = 0; at < got; at += kStoredPiece) {
      if (!writer.Write(chunk.data() + at, std::min(kStoredPiece, got - at)))
        return writer.Result();
    }
  }
  return writer.Result();
}

TransferResult TransferDeflated(FileStream& archive, const EntryDataSpan& span, FileStream& output,
                                InflateEngine engine) {
  const int64_t outputStart = output.Position();
  InflateOutcome outcome = InflateWith(engine, archive, span, output);
  if (!outcome.whole && engine != InflateEngine::kZlib) {
    // Damaged data are decoded again by zlib, so that every engine gives the same bytes and
    // verdict for them. ISA-L may count part of the symbol it failed on as output (a match
    // reaching before the stream's start, say), and it takes some broken code tables that zlib
    // refuses; zlib's output ends exactly before the first bad symbol, so what is kept of
    // damaged data (ExtractCorruptedFiles) is only what the data really hold.
    output.Truncate(outputStart);
    output.Seek(outputStart);
    outcome = InflateWith(InflateEngine::kZlib, archive, span, output);
  }
  return outcome.result;
}

}  // namespace pw

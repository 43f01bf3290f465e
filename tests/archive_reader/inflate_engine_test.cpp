// The inflate engines a build holds (ISA-L and zlib, or zlib alone) give the same bytes, CRCs
// and verdicts for the same deflated streams: whole, empty, cut short, damaged, or disagreeing
// with the sizes the directory declares.
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

#include "archive/entry_decompress.h"
#include "archive/inflate_engine.h"
#include "platform/file_stream.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace pw::test {
namespace {

const char* EngineName(InflateEngine engine) {
  return engine == InflateEngine::kIsal ? "ISA-L" : "zlib";
}

// Text that deflate shortens and pseudo-random bytes it cannot: more than the reader's 1 MiB
// chunk of compressed input and its 1 MiB output buffer, and far beyond the 32 KiB window.
const std::string& Original() {
  static const std::string data = [] {
    std::string bytes;
    uint64_t state = 0x9E3779B97F4A7C15ull;
    for (int i = 0; bytes.size() < (1u << 20) + 100'000; ++i) {
      state ^= state << 13, state ^= state >> 7, state ^= state << 17;
      if (i % 64 < 8)
        bytes += "Qorvix setting " + std::to_string(state % 1000) + " changed;\n";
      else
        bytes.append(reinterpret_cast<const char*>(&state), sizeof state);
    }
    return bytes;
  }();
  return data;
}

// A preset dictionary makes a stream whose first matches reach back before its first byte.
std::string Deflate(const std::string& data, int level, int strategy,
                    const std::string& dictionary = "") {
  z_stream stream{};
  deflateInit2(&stream, level, Z_DEFLATED, -MAX_WBITS, 8, strategy);
  if (!dictionary.empty()) {
    deflateSetDictionary(&stream, reinterpret_cast<const Bytef*>(dictionary.data()),
                         static_cast<uInt>(dictionary.size()));
  }
  std::string out(deflateBound(&stream, static_cast<uLong>(data.size())), '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.data()));
  stream.avail_in = static_cast<uInt>(data.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = static_cast<uInt>(out.size());
  EXPECT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

uint32_t ReferenceCrc(std::string_view bytes) {
  return static_cast<uint32_t>(
      crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), static_cast<uInt>(bytes.size())));
}

struct Outcome {
  TransferResult result;
  std::string bytes;
};

class InflateEngineTest : public ScratchFolderTest {
 protected:
  // The compressed bytes stand at an offset in the file, with more bytes behind them, as an
  // entry's data stand among others in an archive.
  Outcome Transfer(InflateEngine engine, const std::string& compressed, uint64_t declaredSize) {
    const auto archivePath = dir_ / "archive.bin";
    const auto outputPath = dir_ / "output.bin";
    WriteFile(archivePath, "lead" + compressed + "trailing bytes of the next record");
    Outcome outcome;
    {
      FileStream archive(archivePath, file_mode::kReadShareAll);
      FileStream output(outputPath, file_mode::kCreate);
      const EntryDataSpan span{4, compressed.size(), declaredSize};
      outcome.result = TransferDeflated(archive, span, output, engine);
    }
    outcome.bytes = ReadFile(outputPath);
    return outcome;
  }

  // Every engine agrees with zlib's outcome, which must be the expected one.
  void ExpectEveryEngine(const std::string& compressed, uint64_t declaredSize,
                         const std::string& expectedBytes, bool expectedComplete) {
    for (const InflateEngine engine : BuiltInflateEngines()) {
      SCOPED_TRACE(EngineName(engine));
      const Outcome outcome = Transfer(engine, compressed, declaredSize);
      EXPECT_EQ(outcome.result.complete, expectedComplete);
      EXPECT_EQ(outcome.result.written, expectedBytes.size());
      EXPECT_EQ(outcome.result.crc32, ReferenceCrc(expectedBytes));
      EXPECT_TRUE(outcome.bytes == expectedBytes)
          << outcome.bytes.size() << " bytes, not the " << expectedBytes.size() << " expected";
    }
  }

  // For damage, zlib's outcome is the reference: every engine gives its bytes and verdict.
  void ExpectSameAsZlib(const std::string& compressed, uint64_t declaredSize) {
    const Outcome zlib = Transfer(InflateEngine::kZlib, compressed, declaredSize);
    ExpectEveryEngine(compressed, declaredSize, zlib.bytes, zlib.result.complete);
  }
};

TEST_F(InflateEngineTest, EveryLevelAndStrategyInflatesToTheOriginal) {
  const int strategies[] = {Z_DEFAULT_STRATEGY, Z_FILTERED, Z_HUFFMAN_ONLY, Z_RLE, Z_FIXED};
  for (int level = 0; level <= 9; ++level) {
    for (const int strategy : strategies) {
      // Level 0 writes stored blocks whatever the strategy.
      if (level == 0 && strategy != Z_DEFAULT_STRATEGY)
        continue;
      SCOPED_TRACE("level " + std::to_string(level) + ", strategy " + std::to_string(strategy));
      ExpectEveryEngine(Deflate(Original(), level, strategy), Original().size(), Original(), true);
    }
  }
}

TEST_F(InflateEngineTest, EmptyStreamsGiveNothing) {
  ExpectEveryEngine(Deflate("", 6, Z_DEFAULT_STRATEGY), 0, "", true);
  ExpectEveryEngine(Deflate("", 0, Z_DEFAULT_STRATEGY), 0, "", true);
  // No data at all where a stream should be: nothing decodes, and nothing is claimed.
  ExpectEveryEngine("", 0, "", true);
}

TEST_F(InflateEngineTest, SizesThatDisagreeWithTheStream) {
  const std::string stream = Deflate(Original(), 6, Z_DEFAULT_STRATEGY);
  const uint64_t size = Original().size();
  // The stream runs past the declared size: output stops there, flagged.
  ExpectEveryEngine(stream, size - 1000, Original().substr(0, size - 1000), false);
  ExpectEveryEngine(stream, 0, "", false);
  // The stream ends before the declared size, and before the declared compressed bytes do.
  ExpectEveryEngine(stream + std::string(500, 'x'), size + 100, Original(), true);
  ExpectEveryEngine(stream + std::string(500, 'x'), size, Original(), true);
}

TEST_F(InflateEngineTest, StreamsCutShortGiveWhatTheirBytesHold) {
  for (const int level : {0, 1, 6, 9}) {
    const std::string stream = Deflate(Original(), level, Z_DEFAULT_STRATEGY);
    for (const size_t cut : {size_t{1}, size_t{7}, stream.size() / 3, stream.size() - 1}) {
      SCOPED_TRACE("level " + std::to_string(level) + ", cut to " + std::to_string(cut));
      ExpectSameAsZlib(stream.substr(0, cut), Original().size());
    }
  }
}

TEST_F(InflateEngineTest, DamagedStreamsAreRefusedAlike) {
  using namespace std::string_literals;
  const std::string stream = Deflate(Original(), 6, Z_DEFAULT_STRATEGY);
  std::string flipped = stream;
  flipped[flipped.size() / 2] = static_cast<char>(flipped[flipped.size() / 2] ^ 0x55);
  const std::string cases[] = {
      "\x07",                             // final block of the reserved type 3
      "\x01\x05\x00\x00\x00"s + "abcde",  // stored block whose length check does not match
      "\x01\x05\x00\xfa\xff"s + "abc",    // stored block cut inside its bytes
      Deflate(Original(), 6, Z_DEFAULT_STRATEGY, Original().substr(0, 4096)),  // no dictionary
      flipped,
  };
  for (const std::string& damaged : cases) {
    SCOPED_TRACE(::testing::PrintToString(damaged.substr(0, 8)));
    ExpectSameAsZlib(damaged, Original().size());
  }
}

// Broken code tables in a dynamic block's header: ISA-L takes some that zlib refuses.
TEST_F(InflateEngineTest, EveryBitFlipInABlockHeaderIsRefusedAlike) {
  std::string text;
  for (int i = 0; i < 300; ++i)
    text += "Qorvix setting " + std::to_string(i * 7919 % 1000) + " changed;\n";
  const std::string stream = Deflate(text, 6, Z_DEFAULT_STRATEGY);
  for (size_t position = 0; position < 64; ++position) {
    for (int bit = 0; bit < 8; ++bit) {
      SCOPED_TRACE("byte " + std::to_string(position) + ", bit " + std::to_string(bit));
      std::string damaged = stream;
      damaged[position] = static_cast<char>(damaged[position] ^ (1 << bit));
      ExpectSameAsZlib(damaged, text.size());
    }
  }
}

TEST(Crc32Test, EveryEngineMatchesZlibOverPiecesOfAnyLengthAndAlignment) {
  const std::string& data = Original();
  const auto* bytes = reinterpret_cast<const unsigned char*>(data.data());
  for (const InflateEngine engine : BuiltInflateEngines()) {
    SCOPED_TRACE(EngineName(engine));
    EXPECT_EQ(UpdateCrc32(0, bytes, 0, engine), 0u);
    for (const size_t start : {0, 1, 3, 7, 13}) {
      for (const size_t length : {1, 2, 15, 16, 17, 63, 64, 65, 4095, 65536, 1 << 20}) {
        uint32_t crc = UpdateCrc32(0, bytes + start, length / 3, engine);
        crc = UpdateCrc32(crc, bytes + start + length / 3, length - length / 3, engine);
        EXPECT_EQ(crc, ReferenceCrc(data.substr(start, length))) << start << "+" << length;
      }
    }
  }
}

}  // namespace
}  // namespace pw::test

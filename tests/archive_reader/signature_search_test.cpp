// The signature search finds what a plain substring search finds, in a block and across the
// blocks a file is read in.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "archive/file_window.h"
#include "archive/signature_search.h"
#include "archive/zip_records.h"
#include "platform/byte_cursor.h"
#include "platform/file_stream.h"
#include "tests/support/file_bytes.h"
#include "tests/support/scratch_folder.h"

namespace pw::test {
namespace {

constexpr uint32_t kSignatures[] = {zf::kLocalHeaderSignature, zf::kDataDescriptorSignature,
                                    zf::kCentralDirEndSignature};

std::string BytesOf(uint32_t signature) {
  ByteWriter bytes;
  bytes.U32(signature);
  return std::string(bytes.Chars());
}

// Bytes drawn from the signatures' own, so that partial signatures (a lone first byte, the first
// two, the first three) stand everywhere and whole ones now and then.
std::string NearMisses(size_t size, uint64_t& state) {
  static constexpr char kAlphabet[] = {0x50, 0x4B, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};
  std::string bytes(size, '\0');
  for (char& byte : bytes) {
    state ^= state << 13, state ^= state >> 7, state ^= state << 17;
    byte = kAlphabet[state % sizeof kAlphabet];
  }
  return bytes;
}

TEST(SignatureSearch, FindsWhatASubstringSearchFinds) {
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (uint32_t signature : kSignatures) {
    const std::string wanted = BytesOf(signature);
    for (size_t size = 0; size <= 300; ++size) {
      for (int round = 0; round < 20; ++round) {
        const std::string block = NearMisses(size, state);
        ASSERT_EQ(FindSignatureIn(block, signature), std::string_view(block).find(wanted))
            << "size " << size << ", signature " << std::hex << signature;
      }
    }
  }
}

// One signature at every position of bytes that hold none but are full of its first byte: across
// the 64-byte steps, the stretches searched between two calls of memchr, and the block's end,
// where a pair of its first bytes stands as the last two.
TEST(SignatureSearch, FindsALoneSignatureAnywhere) {
  const std::string wanted = BytesOf(zf::kLocalHeaderSignature);
  for (size_t size : {4u, 63u, 64u, 65u, 67u, 68u, 130u, 1000u, 9000u}) {
    std::string block(size, 'P');
    block.back() = 'K';
    EXPECT_EQ(FindSignatureIn(block, zf::kLocalHeaderSignature), std::string_view::npos);
    for (size_t at = 0; at + wanted.size() <= size; ++at) {
      std::string planted = block;
      planted.replace(at, wanted.size(), wanted);
      ASSERT_EQ(FindSignatureIn(planted, zf::kLocalHeaderSignature), at) << size << " " << at;
    }
  }
}

class FileWindowSearch : public ScratchFolderTest {};

// Signatures at and around the borders of the blocks the window reads, found from any start.
TEST_F(FileWindowSearch, FindsSignaturesAcrossBlockBorders) {
  constexpr size_t kBlock = 128;
  const std::string wanted = BytesOf(zf::kLocalHeaderSignature);
  const std::string blank(3 * kBlock, 'P');
  for (size_t at = kBlock - 8; at <= 2 * kBlock + 4; ++at) {
    std::string bytes = blank;
    bytes.replace(at, wanted.size(), wanted);
    WriteFile(dir_ / "scan.bin", bytes);
    FileStream stream(dir_ / "scan.bin", file_mode::kReadShareAll);
    FileWindow window(stream, kBlock);
    for (int64_t start : {int64_t{0}, int64_t{5}, static_cast<int64_t>(at)}) {
      ASSERT_EQ(window.FindSignature(start, zf::kLocalHeaderSignature), static_cast<int64_t>(at))
          << "at " << at << " from " << start;
    }
    EXPECT_EQ(window.FindSignature(static_cast<int64_t>(at) + 1, zf::kLocalHeaderSignature),
              std::nullopt);
  }
}

}  // namespace
}  // namespace pw::test

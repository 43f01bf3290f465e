// Signature search over one block: memchr where the signature's first byte is rare, 64 bytes per
// SSE2 step on its first two bytes where it is not.
#include "archive/signature_search.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/byte_cursor.h"

namespace pw {
namespace {

constexpr size_t npos = std::string_view::npos;

// The first signature that starts in [from, to); it may end beyond to.
size_t FindStartingIn(std::string_view block, std::string_view wanted, size_t from, size_t to) {
  return block.substr(0, to + wanted.size() - 1).find(wanted, from);
}

#if defined(__SSE2__)

constexpr size_t kStep = 64;

// Bit i of the result is set when the signature's first two bytes stand at p + i, for the 16
// positions from p.
__m128i PairsAt(const char* p, __m128i first, __m128i second) {
  const __m128i here = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 1));
  return _mm_and_si128(_mm_cmpeq_epi8(here, first), _mm_cmpeq_epi8(next, second));
}

// Whether the signature's first two bytes start anywhere in the 64 positions from p; reads 65
// bytes. In compressed or random data such a pair stands once in 65,536 positions, so a step
// almost never stops.
bool PairInStep(const char* p, __m128i first, __m128i second) {
  const __m128i low = _mm_or_si128(PairsAt(p, first, second), PairsAt(p + 16, first, second));
  const __m128i high = _mm_or_si128(PairsAt(p + 32, first, second), PairsAt(p + 48, first, second));
  return _mm_movemask_epi8(_mm_or_si128(low, high)) != 0;
}

size_t FindByPairs(std::string_view block, std::string_view wanted, size_t from, size_t to) {
  const __m128i first = _mm_set1_epi8(wanted[0]);
  const __m128i second = _mm_set1_epi8(wanted[1]);
  size_t step = from;
  for (; step + kStep < to; step += kStep) {
    if (!PairInStep(block.data() + step, first, second))
      continue;
    const size_t hit = FindStartingIn(block, wanted, step, step + kStep);
    if (hit != npos)
      return hit;
  }
  return FindStartingIn(block, wanted, step, to);
}

#else

size_t FindByPairs(std::string_view block, std::string_view wanted, size_t from, size_t to) {
  return FindStartingIn(block, wanted, from, to);
}

#endif

// After a first byte that starts no signature, the stretch searched by pairs before memchr is
// tried again: long enough that memchr's restarts cost little where the byte is common.
constexpr size_t kStretch = 4096;

size_t Find(std::string_view block, std::string_view wanted) {
  for (size_t from = 0;;) {
    // memchr: the fastest search where the first byte is rare, as in text.
    const size_t first = block.find(wanted[0], from);
    if (first == npos || block.compare(first, wanted.size(), wanted) == 0)
      return first;
    const size_t to = std::min(block.size(), first + kStretch);
    const size_t hit = FindByPairs(block, wanted, first + 1, to);
    if (hit != npos || to == block.size())
      return hit;
    from = to;
  }
}

}  // namespace

size_t FindSignatureIn(std::string_view block, uint32_t signature) {
  ByteWriter bytes;
  bytes.U32(signature);
  return Find(block, bytes.Chars());
}

}  // namespace pw

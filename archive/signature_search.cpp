// Signature search over one block, 64 bytes per step where SSE2 is there.
#include "archive/signature_search.h"

#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace pw {
namespace {

using Signature = std::array<char, 4>;

Signature BytesOf(uint32_t signature) {
  Signature bytes;
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<char>(signature >> (8 * i));
  return bytes;
}

size_t FindFrom(std::string_view block, const Signature& wanted, size_t from) {
  return block.find(std::string_view(wanted.data(), wanted.size()), from);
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

// Whether the first two bytes of the signature start anywhere in the 64 positions from p; reads
// 65 bytes. One test per step: in compressed or random data such a pair is rare (1 in 65,536),
// so the step almost never stops, where memchr on one byte would stop every 256 bytes.
bool PairInStep(const char* p, __m128i first, __m128i second) {
  const __m128i low = _mm_or_si128(PairsAt(p, first, second), PairsAt(p + 16, first, second));
  const __m128i high = _mm_or_si128(PairsAt(p + 32, first, second), PairsAt(p + 48, first, second));
  return _mm_movemask_epi8(_mm_or_si128(low, high)) != 0;
}

size_t Find(std::string_view block, const Signature& wanted) {
  const __m128i first = _mm_set1_epi8(wanted[0]);
  const __m128i second = _mm_set1_epi8(wanted[1]);
  size_t step = 0;
  for (; step + kStep + 1 <= block.size(); step += kStep) {
    if (!PairInStep(block.data() + step, first, second))
      continue;
    // Only signatures that start inside this step: one that starts later is the next step's.
    const size_t hit = FindFrom(block.substr(0, step + kStep + wanted.size() - 1), wanted, step);
    if (hit != std::string_view::npos)
      return hit;
  }
  return FindFrom(block, wanted, step);
}

#else

size_t Find(std::string_view block, const Signature& wanted) {
  return FindFrom(block, wanted, 0);
}

#endif

}  // namespace

size_t FindSignatureIn(std::string_view block, uint32_t signature) {
  return Find(block, BytesOf(signature));
}

}  // namespace pw

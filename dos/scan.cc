#include "dos/internal/scan.h"

#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace dos {
namespace internal {

namespace {

const char kCtrlZ = 26;

bool stops(char c) { return c == '\n' || c == '\0' || c == kCtrlZ; }

// True when some byte of |w| is zero.
bool haszero(uint64_t w) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  return ((w - ones) & ~w & highs) != 0;
}

// The offset in p[0..n) of the first line feed, zero byte or Ctrl-Z; n
// when there is none. Eight bytes are tested at a time.
size_t stopbyte(const char* p, size_t n) {
  const uint64_t ones = 0x0101010101010101ull;
  size_t k = 0;
  for (; k + 8 <= n; k += 8) {
    uint64_t w;
    std::memcpy(&w, p + k, 8);
    if (haszero(w) || haszero(w ^ (ones * '\n')) || haszero(w ^ (ones * kCtrlZ))) break;
  }
  while (k < n && !stops(p[k])) ++k;
  return k;
}

// True when the line from |start| to the line feed at |at| is one piece of
// at most |limit| characters for the text-mode reader: CR LF reads as one.
bool fits(const char* p, size_t start, size_t at, size_t limit) {
  size_t length = at - start;  // without the line feed
  if (length < limit) return true;
  return length == limit && length > 0 && p[at - 1] == '\r';
}

}  // namespace

size_t plainendsplain(const char* p, size_t n, size_t limit, size_t* ends, size_t most) {
  size_t count = 0, start = 0;
  while (count < most) {
    size_t span = n - start < limit + 1 ? n - start : limit + 1;
    size_t at = start + stopbyte(p + start, span);
    if (at == start + span || p[at] != '\n' || !fits(p, start, at, limit)) break;
    ends[count++] = start = at + 1;
  }
  return count;
}

#if defined(__SSE2__)
namespace {

// The masks of the line feeds and of the zero bytes and Ctrl-Zs of the
// thirty-two bytes at |p|, a bit for each in order.
void stopmasks(const char* p, uint32_t& feeds, uint32_t& others) {
  const __m128i nl = _mm_set1_epi8('\n'), zero = _mm_setzero_si128(), ctrlz = _mm_set1_epi8(kCtrlZ);
  __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16));
  auto mask = [](__m128i first, __m128i second) {
    return static_cast<uint32_t>(_mm_movemask_epi8(first)) |
           static_cast<uint32_t>(_mm_movemask_epi8(second)) << 16;
  };
  feeds = mask(_mm_cmpeq_epi8(a, nl), _mm_cmpeq_epi8(b, nl));
  others = mask(_mm_or_si128(_mm_cmpeq_epi8(a, zero), _mm_cmpeq_epi8(a, ctrlz)),
                _mm_or_si128(_mm_cmpeq_epi8(b, zero), _mm_cmpeq_epi8(b, ctrlz)));
}

}  // namespace

// Thirty-two bytes at a time: the line feeds before the first zero byte or
// Ctrl-Z, in order; the line that holds one is not plain.
size_t plainends(const char* p, size_t n, size_t limit, size_t* ends, size_t most) {
  size_t count = 0, start = 0, k = 0;
  for (; k + 32 <= n; k += 32) {
    uint32_t feeds, others;
    stopmasks(p + k, feeds, others);
    if (others != 0) feeds &= (others & (0u - others)) - 1;  // the feeds before it
    for (; feeds != 0; feeds &= feeds - 1) {
      size_t at = k + static_cast<size_t>(__builtin_ctz(feeds));
      if (!fits(p, start, at, limit)) return count;
      ends[count++] = start = at + 1;
      if (count == most) return count;
    }
    if (others != 0) return count;
    if (k + 32 - start > limit + 1) return count;  // the line under way is too long
  }
  // The last bytes, fewer than thirty-two, from the start of the line under way.
  size_t more = plainendsplain(p + start, n - start, limit, ends + count, most - count);
  for (size_t i = count; i < count + more; ++i) ends[i] += start;
  return count + more;
}
#else
size_t plainends(const char* p, size_t n, size_t limit, size_t* ends, size_t most) {
  return plainendsplain(p, n, limit, ends, most);
}
#endif

}  // namespace internal
}  // namespace dos

#include "shared/text.h"

#include <cstdint>
#include <cstring>

#include "shared/words.h"


namespace text {

namespace {

// The accent table: source bytes and the capitals they fold to.
const unsigned char kAccentFrom[28] = {
    0x91, 0x84, 0x8E, 0x9B, 0x94, 0x99, 0x86, 0x85, 0xA0, 0x80,
    0x87, 0x88, 0x89, 0x8A, 0x90, 0xA1, 0x8B, 0x8C, 0x8D, 0xA4,
    0xA5, 0xA2, 0x95, 0x93, 0xA3, 0x97, 0x9A, 0x98};
// Paired by index with kAccentFrom: 0x84 at index 1 gives 0x92. The loop in upchar() also relies
// on the length of 28.
const unsigned char kAccentTo[28] = {
    0x92, 0x92, 0x92, 0x9D, 0x9D, 0x9D, 0x8F, 0x8F, 0x8F, 0x43,
    0x43, 0x45, 0x45, 0x45, 0x45, 0x49, 0x49, 0x49, 0x49, 0x4E,
    0x4E, 0x4F, 0x4F, 0x4F, 0x55, 0x55, 0x55, 0x59};

const unsigned char kLowA = 'a';
const unsigned char kLowZ = 'z';
const unsigned char kCaseDiff = 32;

// What every byte folds to, made once from the rules above.
struct FoldTable {
  unsigned char to[256];
  FoldTable() {
    for (int b = 0; b < 256; ++b) {
      unsigned char c = static_cast<unsigned char>(b);
      to[b] = c >= kLowA && c <= kLowZ ? static_cast<unsigned char>(c - kCaseDiff) : c;
    }
    for (int i = 0; i < 28; ++i) to[kAccentFrom[i]] = kAccentTo[i];
  }
};

const unsigned char* folds() {
  static const FoldTable table;
  return table.to;
}

}  // namespace

unsigned char upchar(unsigned char c) { return folds()[c]; }

void upstring(std::string& s) {
  const unsigned char* to = folds();
  for (char& c : s) c = static_cast<char>(to[static_cast<unsigned char>(c)]);
}

void upcopy(std::string_view from, char* to) {
  const unsigned char* fold = folds();
  for (size_t i = 0; i < from.size(); ++i)
    to[i] = static_cast<char>(fold[static_cast<unsigned char>(from[i])]);
}

namespace {

// a-z to A-Z in each byte of |w|, whose bytes are all below 0x80.
uint64_t upascii8(uint64_t w) {
  const uint64_t ones = 0x0101010101010101ull, highs = 0x8080808080808080ull;
  uint64_t from_a = w + ones * (0x80 - 'a'), past_z = w + ones * (0x80 - 'z' - 1);
  return w - ((from_a & ~past_z & highs) >> 2);
}

}  // namespace

void upname(std::string_view from, char to[16]) {
  // The bytes in two words, read only within |from|: whole words where
  // there are eight, else words that overlap.
  const char* p = from.data();
  size_t n = from.size() < 16 ? from.size() : 16;
  uint64_t word[2] = {0, 0};
  if (n >= 8) {
    word[0] = word8(p);
    if (n > 8) word[1] = word8(p + n - 8) >> (8 * (16 - n));
  } else if (n >= 4) {
    word[0] = uint64_t{word4(p)} | uint64_t{word4(p + n - 4)} << (8 * (n - 4));
  } else {
    for (size_t i = 0; i < n; ++i) word[0] |= uint64_t{static_cast<unsigned char>(p[i])} << (8 * i);
  }
  if (((word[0] | word[1]) & 0x8080808080808080ull) == 0) {
    word[0] = upascii8(word[0]);
    word[1] = upascii8(word[1]);
    std::memcpy(to, word, 16);
    return;
  }
  char bytes[16] = {};  // a byte from 0x80 up: the fold table
  upcopy(std::string_view(p, n), bytes);
  std::memcpy(to, bytes, 16);
}

void upname(std::string_view from, size_t n, char to[16]) {
  if (from.size() < 16) {
    upname(from.substr(0, n), to);
    return;
  }
  size_t first = n < 8 ? n : 8;
  uint64_t word[2] = {word8(from.data()) & firstbytes(first),
                      word8(from.data() + 8) & firstbytes(n - first)};
  if (((word[0] | word[1]) & kByteHighs) != 0) {
    upname(from.substr(0, n), to);  // a byte from 0x80 up: the fold table
    return;
  }
  word[0] = upascii8(word[0]);
  word[1] = upascii8(word[1]);
  std::memcpy(to, word, 16);
}

void upascii(std::string& s) {
  for (char& c : s)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
}

bool isletter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

int strpos(const std::string& s, const std::string& sought) {
  // find() would report an empty text at offset 0.
  if (sought.empty()) return -1;
  size_t at = s.find(sought);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int lastpos(const std::string& s, char c) {
  size_t at = s.rfind(c);
  return at == std::string::npos ? -1 : static_cast<int>(at);
}

int strip(std::string& s) {
  // Walk back from the terminator: cut control bytes and blanks, and stop
  // at a closing quote (cut too) or at any other visible byte (kept).
  int i = static_cast<int>(s.size());
  // For the bytes AB, two quotes and a newline, i goes 5, 4, 3: the newline and the last quote are
  // cut, and 2 is returned with the first quote kept.
  while (i >= 0) {
    unsigned char c = i < static_cast<int>(s.size())
                          ? static_cast<unsigned char>(s[i]) : 0;
    if (c <= 0x20) {
      s.resize(i);
      --i;
      continue;
    }
    if (c == '"') {
      s.resize(i);
      return i - 1;
    }
    return i;
  }
  return -1;
}

void trimend(std::string& s) {
  while (s.size() > 1 && static_cast<unsigned char>(s.back()) <= 0x20) s.pop_back();
}

std::string beforezero(const std::string& s) {
  std::string c = s;
  cutzero(c);
  return c;
}

void cutzero(std::string& s) {
  size_t zero = s.find('\0');
  if (zero != std::string::npos) s.resize(zero);
}

std::string joinwords(const std::vector<std::string>& words, size_t limit) {
  std::string joined;
  for (const std::string& w : words) {
    // With limit 64 and 2 bytes joined, a 63-byte word makes 65 and ends the loop; a total of
    // exactly 64 still fits.
    if (w.size() + joined.size() > limit) break;
    joined += w;
  }
  return joined;
}

std::string letters(const std::string& s, size_t most) {
  std::string out;
  for (char c : s) {
    if (out.size() >= most) break;
    // Folding comes before the letter test, so 0x8A counts as E, while 0x91 becomes 0x92 and is
    // dropped.
    unsigned char u = upchar(static_cast<unsigned char>(c));
    if (isletter(u)) out += static_cast<char>(u);
  }
  return out;
}

std::string makekey(const std::vector<std::string>& words, size_t limit) {
  std::string joined = joinwords(words, limit);
  upstring(joined);
  return letters(joined, 8);
}

}  // namespace text

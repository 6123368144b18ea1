#include "shared/words.h"

#include <gtest/gtest.h>

#include <cstring>

namespace text {
namespace {

// Eight bytes of |fill| with |c| at |place|, as a word.
uint64_t wordwith(unsigned char fill, size_t place, unsigned char c) {
  char bytes[8];
  std::memset(bytes, fill, 8);
  bytes[place] = static_cast<char>(c);
  return word8(bytes);
}

// The marks of every byte value at every place, among neighbours that are
// marked and that are not, are what the byte alone decides: no carry or
// borrow reaches another byte.
TEST(Words, MarkEachByteByItsOwnValue) {
  for (unsigned fill : {0x00, 0x20, 0x21, 0x2E, 0x7F, 0x80, 0xA1, 0xA2, 0xFF}) {
    for (size_t place = 0; place < 8; ++place) {
      for (unsigned c = 0; c < 256; ++c) {
        uint64_t w =
            wordwith(static_cast<unsigned char>(fill), place, static_cast<unsigned char>(c));
        for (size_t i = 0; i < 8; ++i) {
          unsigned b = i == place ? c : fill;
          uint64_t high = word8("\x80\x80\x80\x80\x80\x80\x80\x80") & wordwith(0, i, 0xFF);
          SCOPED_TRACE(testing::Message() << "fill " << +fill << " byte " << c << " at " << place);
          EXPECT_EQ(b == 0, (zerobytes(w) & high) != 0);
          EXPECT_EQ(b < 33, (bytesbelow(w, 33) & high) != 0);
          EXPECT_EQ(b < 128, (bytesbelow(w, 128) & high) != 0);
          EXPECT_EQ(b > 161, (bytesabove(w, 161) & high) != 0);
          EXPECT_EQ(b > 127, (bytesabove(w, 127) & high) != 0);
        }
      }
    }
  }
}

TEST(Words, FindTheFirstMarkInOrder) {
  EXPECT_EQ(0u, firstbyte(wordwith(0, 0, 1) | wordwith(0, 5, 1)));
  EXPECT_EQ(5u, firstbyte(wordwith(0, 5, 0x80)));
  EXPECT_EQ(7u, firstbyte(wordwith(0, 7, 0x01)));
  EXPECT_EQ(3u, firstmark(wordwith(0, 3, 0x80), wordwith(0, 0, 0x80)));
  EXPECT_EQ(8u, firstmark(0, wordwith(0, 0, 0x80)));
  EXPECT_EQ(14u, firstmark(0, wordwith(0, 6, 0x80)));
  EXPECT_EQ(16u, firstmark(0, 0));
}

// The first byte above the limit among sixteen, among neighbours from 128
// up that are not above it, and among plain ones.
TEST(Words, FindTheFirstByteAboveALimit) {
  for (unsigned fill : {0x41, 0xA1}) {
    for (size_t place = 0; place < 16; ++place) {
      for (unsigned c : {0x41u, 0x80u, 0xA1u, 0xA2u, 0xFFu}) {
        unsigned char f = static_cast<unsigned char>(fill), byte = static_cast<unsigned char>(c);
        uint64_t plain = wordwith(f, 0, f);
        uint64_t a = place < 8 ? wordwith(f, place, byte) : plain;
        uint64_t b = place < 8 ? plain : wordwith(f, place - 8, byte);
        SCOPED_TRACE(testing::Message() << "fill " << fill << " byte " << c << " at " << place);
        EXPECT_EQ(c > 161 ? place : 16u, firstabove(a, b, 161));
        if (fill < 128) {
          EXPECT_EQ(c > 127 ? place : 16u, firstabove(a, b, 127));
        }
      }
    }
  }
}

TEST(Words, FindTheLastMarkInOrder) {
  EXPECT_EQ(5u, lastbyte(wordwith(0, 0, 1) | wordwith(0, 5, 1)));
  EXPECT_EQ(0u, lastbyte(wordwith(0, 0, 0x80)));
  EXPECT_EQ(7u, lastbyte(wordwith(0, 7, 0x01) | wordwith(0, 2, 0x80)));
}

TEST(Words, MaskTheFirstBytes) {
  const char bytes[9] = "ABCDEFGH";
  for (size_t k = 0; k <= 8; ++k) {
    char kept[8] = {};
    std::memcpy(kept, bytes, k);
    EXPECT_EQ(word8(kept), word8(bytes) & firstbytes(k)) << k;
  }
}

}  // namespace
}  // namespace text

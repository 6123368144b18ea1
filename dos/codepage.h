// Code page 865 (Nordic), the character set of every text the suite
// handles, and its UTF-8 form for a terminal that shows UTF-8.
#ifndef OMBRIX_DOS_CODEPAGE_H_
#define OMBRIX_DOS_CODEPAGE_H_

#include <string>

namespace dos {

// The Unicode code point of the code page 865 character |byte|. A byte
// below 0x80 is ASCII and is its own code point; 0x00 to 0x1F and 0x7F stay
// control characters.
char32_t cp865char(unsigned char byte);

// |text| in UTF-8: every byte from 0x80 up becomes its code page 865
// character, and every ASCII byte stands as it is.
std::string toutf8(const std::string& text);

}  // namespace dos

#endif  // OMBRIX_DOS_CODEPAGE_H_

#include "catadd/isentry.h"

#include <cstdint>

#include "shared/words.h"

namespace catadd {

namespace {

const std::string_view kUploaded = "Uploaded by";

bool visible(char c) { return static_cast<unsigned char>(c) > 0x20; }

bool eightblanks(const char* p) { return text::word8(p) == 0x2020202020202020ull; }

// Where the name may start: after a marker of a blank or "I", and one more
// blank or dash. Unlike text::markerlength(), any "I" is a marker and "*"
// marks nothing.
size_t startof(std::string_view line) {
  if (line[0] != ' ' && line[0] != 'I') return 0;
  return (line[1] == ' ' || line[1] == '-') ? 2 : 1;
}

// The name field: at most 12 characters from |j|, trailing blanks and
// control bytes cut, never the first.
std::string_view namefield(std::string_view line, size_t j) {
  std::string_view field = line.substr(j, 12);
  while (field.size() > 1 && !visible(field.back())) field.remove_suffix(1);
  return field;
}

}  // namespace

bool isentry(std::string_view line) {
  size_t e = line.size();
  while (e > 0 && !visible(line[e - 1])) --e;
  if (e < 3) return false;  // the visible text must reach the third column
  size_t s = startof(line);
  if (line[s] == '(') return false;
  size_t j = s;
  // Continuation lines start with some thirty blanks: eight at a time.
  while (j + 8 <= e && eightblanks(line.data() + j)) j += 8;
  while (!visible(line[j])) ++j;
  if (j > 30) return line.find(kUploaded) == std::string_view::npos;
  std::string_view field = namefield(line, j);
  size_t dot = field.size();  // the first dot; the field holds no blank
  for (size_t k = 0; k < field.size(); ++k) {
    if (field[k] == ' ') return false;
    if (field[k] == '.' && dot == field.size()) dot = k;
  }
  return dot < field.size() && dot + 4 >= field.size();
}

}  // namespace catadd

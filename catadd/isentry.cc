#include "catadd/isentry.h"

#include "shared/text.h"

namespace catadd {

namespace {

// The texts sought in every line, made once.
const std::string kDot = ".";
const std::string kUploaded = "Uploaded by";

bool visible(char c) { return static_cast<unsigned char>(c) > 0x20; }

// Where the name may start: after a marker of a blank or "I", and one more
// blank or dash. Unlike text::markerlength(), any "I" is a marker and "*"
// marks nothing.
size_t startof(const std::string& line) {
  if (line[0] != ' ' && line[0] != 'I') return 0;
  return (line[1] == ' ' || line[1] == '-') ? 2 : 1;
}

// The name field: at most 12 characters from |j|, trailing blanks and
// control bytes cut, never the first.
std::string namefield(const std::string& line, size_t j) {
  std::string field = line.substr(j, 12);
  while (field.size() > 1 && !visible(field.back())) field.pop_back();
  return field;
}

}  // namespace

bool isentry(const std::string& line) {
  int e = static_cast<int>(line.size()) - 1;
  while (e >= 0 && !visible(line[e])) --e;
  if (e < 2) return false;  // the visible text must reach the third column
  size_t s = startof(line);
  if (line[s] == '(') return false;
  size_t j = s;
  while (!visible(line[j])) ++j;
  if (j > 30) return text::strpos(line, kUploaded) == -1;
  std::string field = namefield(line, j);
  int dot = text::strpos(field, kDot);
  if (dot == -1 || dot < static_cast<int>(field.size()) - 4) return false;
  return field.find(' ') == std::string::npos;
}

}  // namespace catadd

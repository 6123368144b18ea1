/*
 * Reads blocks of a fixed size, takes their fields by byte offset and matches entry names by their
 * folded letters.
 */
#include "fonpick/fonfile.h"

#include "shared/text.h"

namespace fonpick {

namespace {

const size_t kCountAt = 6;
const size_t kNameAt = 0, kNameSize = 25;
const size_t kNumberAt = 25, kNumberSize = 15;
const size_t kBaudAt = 42;
const size_t kScriptAt = 46, kScriptMost = 13;
const size_t kSettingAt = 67;
const size_t kMostLetters = 25;

// The text of a field: |size| bytes from |at|, up to the first zero byte.
std::string field(const std::string& record, size_t at, size_t size) {
  return text::beforezero(record.substr(at, size));
}

}  // namespace

bool readblock(dos::File& f, size_t size, std::string& block) {
  block.assign(size, '\0');
  return f.read(&block[0], size) == size;
}

int entrycount(const std::string& header) {
  // Goes through unsigned char, since a count of 200 would turn negative where plain char is
  // signed.
  return static_cast<unsigned char>(header.at(kCountAt));
}

Entry parseentry(const std::string& record) {
  Entry e;
  e.name = field(record, kNameAt, kNameSize);
  e.number = field(record, kNumberAt, kNumberSize);
  e.baud = static_cast<unsigned char>(record.at(kBaudAt));
  e.script = field(record, kScriptAt, kScriptMost);
  e.setting = record.at(kSettingAt);
  return e;
}

std::string cutname(const std::string& name) {
  int at = text::strpos(name, "D:");
  return at < 0 ? name : name.substr(0, static_cast<size_t>(at));
}

bool matchname(const std::string& name, const std::string& key) {
  // The cut comes before the folding, because no colon is left among the letters: "MYBBS D:\DL2"
  // is compared as MYBBS, not as MYBBSDDL.
  return text::strpos(text::letters(cutname(name), kMostLetters), key) != -1;
}

}  // namespace fonpick

/*
 * Builds a directory image as a string: fonfile() starts with the header and appends one
 * fixed-size record per entry. Records start zero-filled, so bytes no field covers stay zero.
 */
#include "fonpick/fonwrite.h"

#include <algorithm>

namespace fonpick {

namespace {

void put(std::string& record, size_t at, size_t width, const std::string& value) {
  // The replacement is exactly |width| bytes, so later offsets never shift: "VOICE" in 14 bytes
  // gets 9 zeros.
  record.replace(at, width, value.substr(0, width) +
                                std::string(width - std::min(width, value.size()), '\0'));
}

}  // namespace

std::string fonheader(unsigned char count) {
  std::string header(64, '\0');
  header[6] = static_cast<char>(count);
  return header;
}

std::string fonrecord(const FonEntry& e) {
  std::string record(86, '\0');
  put(record, 0, 25, e.name);
  put(record, 25, 15, e.number);
  record[42] = static_cast<char>(e.baud);
  put(record, 46, 14, e.script);
  record[67] = e.setting;
  return record;
}

std::string fonfile(const std::vector<FonEntry>& entries) {
  std::string file = fonheader(static_cast<unsigned char>(entries.size()));
  for (const FonEntry& e : entries) file += fonrecord(e);
  return file;
}

}  // namespace fonpick

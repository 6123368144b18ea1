// Fuzz target: the file-entry test over any line of captured bytes.
#include <cstddef>
#include <cstdint>
#include <string>

#include "catadd/isentry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A line as the updater hands it over: at most 159 bytes, no zero byte.
  std::string line(reinterpret_cast<const char*>(data), size < 159 ? size : 159);
  line = line.substr(0, line.find('\0'));
  catadd::isentry(line);
  return 0;
}

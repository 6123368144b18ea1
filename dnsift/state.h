// What one run of dnsift$ holds from its start to its end.
#ifndef OMBRIX_DNSIFT_STATE_H_
#define OMBRIX_DNSIFT_STATE_H_

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <string_view>

#include "dnsift/entry.h"
#include "dnsift/namelist.h"
#include "dos/file.h"

namespace dnsift {

// The plain lines (see dos::plainlines) found in the read buffer of one
// input, given one by one before the file reads on.
struct PlainLines {
  static constexpr size_t kAtOnce = 256;
  const dos::File* file = nullptr;  // the input they were found in
  std::string_view block;           // its read buffer
  size_t ends[kAtOnce];             // where each line ends in |block|
  size_t found = 0;                 // how many were found
  size_t given = 0;                 // how many were given
};

struct State {
  std::string key;     // the BBS key: 0 to 8 letters A to Z
  std::string dlname;  // the download list: the key and ".DL"
  std::string line;    // the line last read from |infile|
  std::unique_ptr<dos::File> infile;   // the input being read, or none
  std::unique_ptr<dos::File> outfile;  // the output being written, or none
  std::int64_t count = 0;  // entries taken; during the log pass, those left
  std::int64_t total = 0;  // lines written to the download list
  std::deque<Entry> entries;  // every entry made, kept until the run ends
  Entry probe;                // every line of a pass is read into it
  NameList list;
  PlainLines plain;           // the plain lines found in |infile|'s buffer

  // Stores a copy of |e| for the rest of the run and gives it.
  Entry& keep(const Entry& e) {
    entries.push_back(e);
    return entries.back();
  }
};

}  // namespace dnsift

#endif  // OMBRIX_DNSIFT_STATE_H_

#include "catadd/catadd.h"

#include <memory>

#include "catadd/isentry.h"
#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"
#include "shared/usage.h"

namespace catadd {

namespace {

const size_t kLineLimit = 159;  // a line buffer of 160 bytes
const size_t kKeyLimit = 61;    // "LOG\" + key in 66 bytes
const int kCtrlZ = 26;

// Places the catalog's write position at its end, or on a Ctrl-Z among its
// last four bytes, so that what is appended stays readable in text mode.
void toappend(dos::File& cat) {
  if (!cat.seek(-4, true)) cat.seek(0);
  for (int i = 0; i < 4; ++i) {
    int c = cat.getc();
    if (c == -1) break;
    if (c == kCtrlZ) {
      cat.seek(cat.tell() - 1);
      return;
    }
  }
  cat.seek(0, true);
}

std::unique_ptr<dos::File> opencatalog(const std::string& path) {
  std::unique_ptr<dos::File> cat = dos::File::open(path, dos::Mode::update, false);
  if (cat) {
    toappend(*cat);
    return cat;
  }
  return dos::File::open(path, dos::Mode::create, false);
}

// Copies every captured line to the log and the listing lines to the
// catalog. The line is cut and extended in place: a capture of a million
// lines must not cost a million copies.
void copylines(dos::File& capture, dos::File& log, dos::File& cat) {
  std::string line;
  while (capture.readline(line, kLineLimit)) {
    text::cutzero(line);  // a zero byte ends what is used of the line
    log.write(line);
    if (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20)
      line.resize(line.size() - 1);
    if (!isentry(line)) continue;
    line += "\r\n";
    cat.write(line);
  }
}

}  // namespace

bool safekey(const std::string& key) {
  if (key.size() > kKeyLimit || key == "." || key == "..") return false;
  if (key.find_first_of("\\/:") != std::string::npos) return false;
  return key != "TEMP.OMX";
}

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) {
    dos::print(usagetext(args[0]));
    return -1;
  }
  std::string key = args[1];
  text::upstring(key);
  if (!safekey(key)) return -1;
  std::unique_ptr<dos::File> capture =
      dos::File::open("LOG\\TEMP.OMX", dos::Mode::read, true);
  if (!capture) return -1;
  std::unique_ptr<dos::File> log = dos::File::open("LOG\\" + key, dos::Mode::append, true);
  if (!log) return -1;
  std::unique_ptr<dos::File> cat = opencatalog("CAT\\" + key);
  if (!cat) return -1;
  copylines(*capture, *log, *cat);
  capture->close();
  bool logged = log->close();
  bool catalogued = cat->close();
  return logged && catalogued ? 0 : -1;
}

}  // namespace catadd

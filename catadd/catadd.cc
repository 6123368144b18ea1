#include "catadd/catadd.h"

#include <memory>
#include <string_view>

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
  if (!cat.seek(-4, true).ok()) cat.seek(0);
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
  std::unique_ptr<dos::File> cat;
  if (dos::File::open(path, dos::Mode::update, false, &cat).ok()) {
    toappend(*cat);
    return cat;
  }
  dos::File::open(path, dos::Mode::create, false, &cat);
  return cat;
}

// One line as the text-mode reader gives it: to the log as it stands, and
// to the catalog, its line end cut, when it is a listing line.
void copyline(std::string& line, dos::File& log, dos::File& cat) {
  text::cutzero(line);  // a zero byte ends what is used of the line
  log.write(line);
  if (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20)
    line.resize(line.size() - 1);
  if (!isentry(line)) return;
  line += "\r\n";
  cat.write(line);
}

// Copies the plain lines at the front of |bytes| that end in CR LF, as
// copyline() would, and gives how many bytes they take: the log gets them
// as they stand, and each run of listing lines goes to the catalog in one
// piece.
size_t copyplain(std::string_view bytes, dos::File& log, dos::File& cat) {
  size_t ends[256];
  size_t at = 0, run = 0, runend = 0;  // the listing lines not yet written
  for (;;) {
    size_t n = dos::plainlines(bytes.substr(at), kLineLimit, ends, 256);
    size_t start = at;
    for (size_t i = 0; i < n; ++i) {
      size_t end = start + ends[i];
      if (end - at < 2 || bytes[end - 2] != '\r') {  // a lone LF: the log gets CR LF
        n = 0;
        break;
      }
      if (isentry(bytes.substr(at, end - 2 - at))) {
        if (runend != at) {
          cat.writebytes(bytes.data() + run, runend - run);
          run = at;
        }
        runend = end;
      }
      at = end;
    }
    if (n < 256) break;
  }
  cat.writebytes(bytes.data() + run, runend - run);
  log.writebytes(bytes.data(), at);
  return at;
}

// Copies every captured line to the log and the listing lines to the
// catalog: the plain lines straight from the read buffer, any other line
// through the reader's text-mode rules.
void copylines(dos::File& capture, dos::File& log, dos::File& cat) {
  std::string line;
  for (;;) {
    std::string_view bytes = capture.buffered();
    if (bytes.empty()) return;
    size_t taken = copyplain(bytes, log, cat);
    capture.take(taken);
    if (taken > 0) continue;
    if (!capture.readline(line, kLineLimit)) return;
    copyline(line, log, cat);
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
  std::unique_ptr<dos::File> capture, log;
  if (!dos::File::open("LOG\\TEMP.OMX", dos::Mode::read, true, &capture).ok()) return -1;
  if (!dos::File::open("LOG\\" + key, dos::Mode::append, true, &log).ok()) return -1;
  std::unique_ptr<dos::File> cat = opencatalog("CAT\\" + key);
  if (!cat) return -1;
  copylines(*capture, *log, *cat);
  capture->close();
  bool logged = log->close().ok();
  bool catalogued = cat->close().ok();
  return logged && catalogued ? 0 : -1;
}

}  // namespace catadd

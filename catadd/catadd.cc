#include "catadd/catadd.h"

#include <memory>
#include <string_view>

#include "catadd/isentry.h"
#include "dos/console.h"
#include "dos/file.h"
#include "shared/text.h"
#include "shared/outcome.h"
#include "shared/usage.h"

namespace catadd {

namespace {

const size_t kLineLimit = 159;  // a line buffer of 160 bytes
const size_t kKeyLimit = 61;    // "LOG\" + key in 66 bytes
const int kCtrlZ = 26;
const char kCapture[] = "LOG\\TEMP.OMX";

// The catalog's end, where the listing lines go. The first line written
// starts a line of its own: CR LF goes before it when the byte in front of
// the write position is not a line feed, as after a line cut by a killed
// run or a hand-edited last line without its end.
struct CatalogEnd {
  dos::File& file;
  bool needsbreak;

  void write(const char* data, size_t n) {
    if (n == 0) return;
    if (needsbreak) file.writebytes("\r\n", 2);
    needsbreak = false;
    file.writebytes(data, n);
  }
};

// Places the catalog's write position at its end, or on a Ctrl-Z among its
// last four bytes, so that what is appended stays readable in text mode;
// tells whether a line break must come first.
dos::Status toappend(dos::File& cat, bool* needsbreak) {
  if (!cat.seek(-4, true).ok()) cat.seek(0);  // shorter than four bytes
  long at = -1;
  for (int i = 0; i < 4 && at < 0; ++i) {
    int c = cat.getc();
    if (c == -1) break;
    if (c == kCtrlZ) at = cat.tell() - 1;
  }
  dos::Status st = cat.status();
  if (st.ok() && at < 0) {
    st = cat.seek(0, true);
    at = cat.tell();
  }
  *needsbreak = false;
  if (st.ok() && at > 0) st = cat.seek(at - 1);
  if (st.ok() && at > 0) *needsbreak = cat.getc() != '\n';
  if (st.ok()) st = cat.status();
  if (st.ok()) st = cat.seek(at);
  return st;
}

// One line as the text-mode reader gives it: to the log as it stands, and
// to the catalog, its line end cut, when it is a listing line.
void copyline(std::string& line, dos::File& log, CatalogEnd& cat) {
  text::cutzero(line);  // a zero byte ends what is used of the line
  log.write(line);
  if (!line.empty() && static_cast<unsigned char>(line.back()) < 0x20)
    line.resize(line.size() - 1);
  if (!isentry(line)) return;
  line += "\r\n";
  cat.write(line.data(), line.size());
}

// Copies the plain lines at the front of |bytes| that end in CR LF, as
// copyline() would, and gives how many bytes they take: the log gets them
// as they stand, and each run of listing lines goes to the catalog in one
// piece.
size_t copyplain(std::string_view bytes, dos::File& log, CatalogEnd& cat) {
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
          cat.write(bytes.data() + run, runend - run);
          run = at;
        }
        runend = end;
      }
      at = end;
    }
    if (n < 256) break;
  }
  cat.write(bytes.data() + run, runend - run);
  log.writebytes(bytes.data(), at);
  return at;
}

// Copies every captured line to the log and the listing lines to the
// catalog: the plain lines straight from the read buffer, any other line
// through the reader's text-mode rules. Stops at the first failure to read
// the capture or to write either file.
dos::Status copylines(dos::File& capture, dos::File& log, CatalogEnd& cat) {
  std::string line;
  for (;;) {
    if (!log.status().ok()) return log.status();
    if (!cat.file.status().ok()) return cat.file.status();
    std::string_view bytes = capture.buffered();
    if (bytes.empty()) break;
    size_t taken = copyplain(bytes, log, cat);
    capture.take(taken);
    if (taken > 0) continue;
    if (!capture.readline(line, kLineLimit)) break;
    copyline(line, log, cat);
  }
  return capture.status();
}

// Appends the capture to the log and its listing lines to the catalog. Both
// files are locked, the log first, so that runs for one BBS take turns; a
// run that fails puts both back as they were, removing a file it created.
dos::Status append(const std::string& key) {
  std::unique_ptr<dos::File> capture, log, cat;
  bool needsbreak = false;
  dos::Status st = dos::File::open(kCapture, dos::Mode::read, true, &capture);
  if (st.ok()) st = dos::File::open("LOG\\" + key, dos::Mode::append, true, &log);
  if (st.ok()) st = log->lock();
  if (st.ok()) st = dos::File::open("CAT\\" + key, dos::Mode::update, false, &cat);
  if (st.ok()) st = cat->lock();
  if (st.ok()) st = toappend(*cat, &needsbreak);
  if (st.ok()) {
    CatalogEnd end{*cat, needsbreak};
    st = copylines(*capture, *log, end);
  }
  if (st.ok()) st = log->flush();
  if (st.ok()) st = cat->flush();
  if (!st.ok()) {
    if (cat) cat->rollback();
    if (log) log->rollback();
    return st;
  }
  st = cat->close();
  dos::Status logged = log->close();
  return st.ok() ? logged : st;
}

// |text| as it may stand in a message: a byte that is no printable
// character shown as "?", and a text longer than a key may be cut after 61
// bytes, with "..." to show it.
std::string printable(std::string text) {
  if (text.size() > kKeyLimit) text = text.substr(0, kKeyLimit) + "...";
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) c = '?';
  return text;
}

enum class Failure {
  none,
  badkey,  // the key |subject| cannot name a file in LOG and CAT
  host,    // the capture, the log or the catalog failed
};

using Outcome = outcome::Of<Failure>;

// Says why the run failed, in one line, and gives the failure code. A
// capture, log folder or catalog folder that is missing is named as such.
int report(const Outcome& o) {
  const std::string& path = o.host.path();
  switch (o.failure) {
    case Failure::none:
      break;
    case Failure::badkey:
      dos::eprint("Key " + printable(o.subject) + " cannot name a log and a catalog!\n");
      break;
    case Failure::host:
      if (o.host.op() != dos::Op::open || !o.host.notfound())
        dos::eprint(o.host.message() + "\n");
      else if (path == kCapture)
        dos::eprint("Couldn't find " + path + "!\n");
      else
        dos::eprint("Couldn't find the " + path.substr(0, path.find('\\')) + " folder!\n");
      break;
  }
  return -1;
}

}  // namespace

bool safekey(const std::string& key) {
  if (key.size() > kKeyLimit || key == "." || key == "..") return false;
  if (key.find_first_of("\\/:") != std::string::npos) return false;
  return key != "TEMP.OMX";
}

std::string usagetext(const std::string& self) { return usage::line(self, "<BBSname>"); }

int run(const std::vector<std::string>& args) {
  if (args.size() < 2) return usage::refuse(usagetext(args[0]));
  std::string key = args[1];
  text::upstring(key);
  if (!safekey(key)) return report({Failure::badkey, key});
  dos::Status appended = append(key);
  return appended.ok() ? 0 : report(Outcome::fromhost(appended));
}

}  // namespace catadd

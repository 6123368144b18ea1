// Helpers for fuzz targets: a scratch drive for routines that read or write
// files, a DOS text reader of its own to check readers against, and the
// words of a command line.
//
// makedrive() makes a fresh folder below a private parent, maps drive C: to
// it and makes it the current directory, so that every relative DOS path a
// routine uses lands there. put() writes a file's bytes, putopen() writes
// one and opens it for the routine to read, snapshot() lists every file
// with its bytes, and outside() lists what stands beside the drive in its
// parent: anything there was written outside the drive.
#ifndef OMBRIX_FUZZ_FUZZKIT_H_
#define OMBRIX_FUZZ_FUZZKIT_H_

#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include "dos/file.h"

namespace fuzzkit {

namespace fs = std::filesystem;

// The private parent of the drive, removed when the run ends normally (a
// run stopped by a finding leaves it to look at).
inline std::string& parentdir() {
  static std::string parent;
  return parent;
}

inline void removeparent() {
  std::error_code ignored;
  fs::remove_all(parentdir(), ignored);
}

// The host path of the new drive C:; aborts when it cannot be made.
inline std::string makedrive(const std::string& tag) {
  std::string templ = "/tmp/ombrix-" + tag + ".XXXXXX";
  if (!mkdtemp(&templ[0])) abort();
  parentdir() = templ;
  std::atexit(removeparent);
  std::string root = templ + "/C";
  fs::create_directory(root);
  setenv("OMBRIX_DRIVE_C", root.c_str(), 1);
  if (chdir(root.c_str()) != 0) abort();
  return root;
}

// Stops the run with |why| on standard error: a broken property.
[[noreturn]] inline void fail(const std::string& why) {
  std::fprintf(stderr, "property broken: %s\n", why.c_str());
  abort();
}

// The host path of the new drive C:, as makedrive() gives it, for a target
// whose routines print: their output goes to /dev/null.
inline std::string makequietdrive(const std::string& tag) {
  std::string root = makedrive(tag);
  if (!std::freopen("/dev/null", "w", stdout)) abort();
  return root;
}

// Writes |bytes| to the file |rel| below |root|, making its folders.
inline void put(const std::string& root, const std::string& rel,
                const std::string& bytes) {
  fs::path path = fs::path(root) / rel;
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) abort();
}

// Opens the file |dospath| on the drive for reading, as a DOS text file
// when |text|; a file that does not open stops the run.
inline std::unique_ptr<dos::File> openread(const std::string& dospath, bool text = true) {
  std::unique_ptr<dos::File> file;
  dos::Status opened = dos::File::open(dospath, dos::Mode::read, text, &file);
  if (!opened.ok()) fail(opened.message());
  return file;
}

// put() of |bytes| to the file |name| at the top of the drive, then
// openread() of it.
inline std::unique_ptr<dos::File> putopen(const std::string& root, const std::string& name,
                                          const std::string& bytes, bool text = true) {
  put(root, name, bytes);
  return openread(name, text);
}

// Every plain file below |root| with its bytes, by relative path.
inline std::map<std::string, std::string> snapshot(const std::string& root) {
  std::map<std::string, std::string> files;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (!e.is_regular_file()) continue;
    std::ifstream in(e.path(), std::ios::binary);
    files[fs::relative(e.path(), root).string()] =
        std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

// The names in the drive's parent folder other than the drive itself.
inline std::set<std::string> outside(const std::string& root) {
  std::set<std::string> names;
  fs::path drive(root);
  for (const auto& e : fs::directory_iterator(drive.parent_path()))
    if (e.path().filename() != drive.filename())
      names.insert(e.path().filename().string());
  return names;
}

// Removes everything below |root|, keeping the folder.
inline void clear(const std::string& root) {
  for (const auto& e : fs::directory_iterator(root)) fs::remove_all(e.path());
}

// The lines that a DOS text reader gives for |bytes|, read |limit|
// characters at a time: the data ends at a Ctrl-Z, CR LF and a lone LF end
// a line (given as "\n", which counts toward |limit|), and a longer line
// goes on in the next piece. Written apart from dos::File as a reference.
inline std::vector<std::string> pieces(const std::string& bytes, size_t limit) {
  std::string data = bytes.substr(0, bytes.find('\x1a'));
  std::vector<std::string> out;
  std::string piece;
  for (size_t i = 0; i < data.size(); ++i) {
    bool crlf = data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n';
    if (crlf) ++i;
    piece += data[i];
    if (data[i] == '\n' || piece.size() == limit) {
      out.push_back(piece);
      piece.clear();
    }
  }
  if (!piece.empty()) out.push_back(piece);
  return out;
}

// The words of |line|, split at blanks, as a shell would pass them.
inline std::vector<std::string> words(const std::string& line) {
  std::vector<std::string> out;
  for (size_t at = 0; at < line.size();) {
    size_t end = line.find(' ', at);
    if (end == std::string::npos) end = line.size();
    if (end > at) out.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return out;
}

}  // namespace fuzzkit

#endif  // OMBRIX_FUZZ_FUZZKIT_H_

// DOS files on a POSIX host. Every name is a DOS path (see path.h).
//
// Bytes are bytes: code page text passes through unchanged.
// - Text mode, reading: CR LF reads as one line end ("\n"); a lone LF is a
//   line end; a lone CR is an ordinary byte; a Ctrl-Z (26) byte ends the
//   readable data.
// - Text mode, writing: each "\n" is written as CR LF.
// - Binary mode: no translation either way.
#ifndef OMBRIX_DOS_FILE_H_
#define OMBRIX_DOS_FILE_H_

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dos {

enum class Mode {
  read,    // an existing file, for reading
  create,  // created, or emptied when it exists, for writing
  append,  // created when absent; every write goes to the end
  update,  // an existing file, for reading and writing, not emptied
};

// One open file. Closed when it goes out of scope; call close() to learn
// whether everything written reached the file.
class File {
 public:
  // Opens |dospath|; nullptr when the file cannot be opened (missing, a
  // directory, no access, drive unknown). |text| picks text or binary mode.
  static std::unique_ptr<File> open(const std::string& dospath, Mode mode,
                                    bool text);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads the next line of at most |limit| characters into |line|: bytes up
  // to and including the line end, never more than |limit| of them; the
  // rest of a longer line arrives as the next line. The line end is one
  // "\n" and counts toward |limit|. A zero byte is an ordinary byte here.
  // False at the end of the readable data (nothing read).
  bool readline(std::string& line, size_t limit);

  // The bytes read ahead and not yet taken, as they stand in the file (no
  // translation in either mode), refilled from the file when none are
  // left; empty at the end of the readable data. For a reader that takes
  // whole lines from the buffer itself: it passes over what it used with
  // take(), and leaves to readline() every line that needs the text-mode
  // rules (a Ctrl-Z is not the end here). The view is good until the next
  // call on the file.
  std::string_view buffered();
  // Passes over the first |n| bytes of what buffered() gave.
  void take(size_t n) { inpos_ += n; }

  // Reads up to |n| bytes; gives how many were read (0 at the end).
  size_t read(char* buf, size_t n);
  // The next byte, or -1 at the end.
  int getc();

  // Writes |data| (with the text-mode translation in text mode).
  void write(const std::string& data);
  // Writes |n| bytes as they stand, with no translation in either mode.
  void writebytes(const char* data, size_t n);

  // Binary positioning. seek() takes an offset from the start (or, with
  // |fromend|, from the end); false when the position does not exist.
  bool seek(long offset, bool fromend = false);
  long tell();

  // True while no write has failed.
  bool ok() const { return !failed_; }
  // Flushes and closes; true when every write and the close succeeded.
  bool close();

 private:
  File(int fd, bool text) : fd_(fd), text_(text) {}
  bool fill();                  // refills in_ from the file; false at its end
  void flush();                 // writes out_ to the file
  void unread();                // gives up in_, moving back to its first unread byte
  int peek();                   // the next unread byte without taking it; -1 at the end
  bool readstretch(std::string& line, size_t limit);  // see readline()

  // Reads and writes go through one buffer each, never both at once: a
  // read first writes out what is pending, a write first gives up what was
  // read ahead.
  int fd_;
  bool text_;
  bool failed_ = false;
  bool ended_ = false;  // Ctrl-Z met in text mode
  std::vector<char> in_;   // room for bytes read ahead, allocated on first use
  size_t inlen_ = 0;       // bytes read ahead, in in_[0..inlen_)
  size_t inpos_ = 0;       // the next of them
  std::vector<char> out_;  // room for bytes written, allocated on first use
  size_t outlen_ = 0;      // bytes written but not yet passed to the file
};

// The plain lines at the start of |bytes| (as buffered() gives them), one
// after another: lines that the text-mode reader would give whole, each in
// one piece of at most |limit| characters, holding no zero byte and no
// Ctrl-Z, whose line feed is among |bytes|. Puts the offset just past each
// one's line feed in |ends|, at most |most| of them, and gives how many
// there are. A line's text is its bytes before that feed, and before the
// carriage return that stands in front of the feed when there is one.
size_t plainlines(std::string_view bytes, size_t limit, size_t* ends, size_t most);

// True when |dospath| names an existing file or directory.
bool exists(const std::string& dospath);
// True when |dospath| names an existing plain file (not a directory).
bool isfile(const std::string& dospath);
// True when |dospath| names an existing directory.
bool isdir(const std::string& dospath);

// Deletes a file; false when it is missing or cannot be deleted.
bool remove(const std::string& dospath);

// Renames |from| to |to|. Fails when |to| exists in any case: it never
// replaces, as DOS does.
bool rename(const std::string& from, const std::string& to);

// Puts |from| in the place of |to| in one step, replacing |to| when it
// exists, so that no crash between two steps can lose the file. For a file
// that a program rewrites itself.
bool replace(const std::string& from, const std::string& to);

// Creates one directory level; the parent must exist.
bool mkdir(const std::string& dospath);

// Copies the file |from| to |to|, or into |to| under the same name when
// |to| is a directory, replacing an existing target. Binary; the source's
// permission bits go with it. Does nothing and fails when source and target
// are the same file. Prints nothing.
bool copy(const std::string& from, const std::string& to);

}  // namespace dos

#endif  // OMBRIX_DOS_FILE_H_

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

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "dos/status.h"

namespace dos {

enum class Mode {
  read,    // an existing file, for reading
  create,  // created, or emptied when it exists, for writing
  append,  // created when absent, never emptied; every write goes to the end
  update,  // for reading and writing, never emptied; created only when absent
  whole,   // a new version of the file, written whole (see below)
};

// One open file. Closed when it goes out of scope; call close() to learn
// whether everything written reached the file.
//
// Failures are sticky: the first read or write that fails is kept in
// status(), every later read gives the end of the data and every later
// write is dropped, and close() reports it. So a reader stops at the end
// or at a failure alike, and tells them apart by status().
//
// Mode::whole writes a file in one step: the bytes go to a new temporary
// file beside the target, named "<name>.~omx<pid>-<number>", created
// afresh (never through an existing name or link) with the permission bits
// of the file it replaces, and its owner and group where the run may give
// them (a new file gets the defaults). close() flushes it, makes it
// durable, renames it over the target and makes the folder's entry
// durable, so that the target is at every moment either the old file or
// the whole new one. A failure before the rename, or a File dropped
// without close(), removes the temporary file and leaves the old one as it
// was; a failure to sync the folder after the rename is told, with the new
// file in place. Opening removes the leftovers of runs that were killed,
// plain files in the same folder: temporary files of this kind whose
// process no longer exists, and "<name>.omxcopy" files of older versions.
//
// A file dropped without close() after lock() is rolled back.
//
// A signal that ends the run (an interrupt, a termination, a hang-up, a
// broken pipe) does what a failure does before it ends the run: it removes
// the temporary files of Mode::whole and of copy(), and rolls back every
// locked file that is not closed yet.
class File {
 public:
  // Opens |dospath| into |*file|. Fails for a missing file (read, and
  // update's open when creating fails), a directory, no access, an unknown
  // drive; |*file| is then empty. |text| picks text or binary mode.
  static Status open(const std::string& dospath, Mode mode, bool text,
                     std::unique_ptr<File>* file);
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  // Reads the next line of at most |limit| characters into |line|: bytes up
  // to and including the line end, never more than |limit| of them; the
  // rest of a longer line arrives as the next line. The line end is one
  // "\n" and counts toward |limit|. A zero byte is an ordinary byte here.
  // False at the end of the readable data or on a failure (nothing read).
  bool readline(std::string& line, size_t limit);

  // The bytes read ahead and not yet taken, as they stand in the file (no
  // translation in either mode), refilled from the file when none are
  // left; empty at the end of the readable data or on a failure. For a
  // reader that takes whole lines from the buffer itself: it passes over
  // what it used with take(), and leaves to readline() every line that
  // needs the text-mode rules (a Ctrl-Z is not the end here). The view is
  // good until the next call on the file.
  std::string_view buffered();
  // Passes over the first |n| bytes of what buffered() gave.
  void take(size_t n) { inpos_ += n; }

  // Reads up to |n| bytes; gives how many were read (fewer only at the end
  // or on a failure).
  size_t read(char* buf, size_t n);
  // The next byte, or -1 at the end or on a failure.
  int getc();

  // Writes |data| (with the text-mode translation in text mode).
  void write(const std::string& data);
  // Writes |n| bytes as they stand, with no translation in either mode.
  void writebytes(const char* data, size_t n);

  // Binary positioning. seek() takes an offset from the start (or, with
  // |fromend|, from the end); fails when the position does not exist.
  Status seek(long offset, bool fromend = false);
  // The position, or -1 once the file is closed.
  long tell();

  // The first failure of a read or a write on this file; ok while none.
  const Status& status() const { return status_; }

  // Writes out everything written so far: status() afterwards.
  Status flush();

  // Flushes and closes (for Mode::whole, puts the new file in place): the
  // first failure of any read, write or of the close itself.
  Status close();

  // Takes an exclusive lock on the file, waiting while another run holds
  // one, until the file is closed: runs that lock one file take turns. A
  // file that this run holds locked already, through another File or Lock
  // under any name, is not waited for: that fails with EDEADLK. The
  // lock follows the name: when the file was removed or replaced while this
  // run waited, the name is opened again and locked anew. The length at
  // this moment is the point that rollback() returns to. Not for
  // Mode::whole.
  Status lock();
  // Undoes every write since lock(): pending output is dropped, the file
  // gets back the length and the bytes it had then, or is removed when this
  // open created it and no other run wrote to it first. Then closes the
  // file. Without lock(), a file that another run holds locked is left to
  // it; otherwise a file this open created and that is still empty is
  // removed, and one that this File wrote to is cut back to its length at
  // the open.
  Status rollback();
  // True when this open created the file.
  bool created() const { return created_; }

 private:
  File(int fd, bool text) : fd_(fd), text_(text) {}
  bool fill();                  // refills in_ from the file; false at its end
  void drain();                 // writes out_ to the file
  void passon(const char* data, size_t n);  // writes to the file itself
  void unread();                // gives up in_, moving back to its first unread byte
  int peek();                   // the next unread byte without taking it; -1 at the end
  bool readstretch(std::string& line, size_t limit);  // see readline()
  void fail(Op op, int err);    // keeps the first failure
  void keepoverwritten();       // saves the bytes that a flush would overwrite
  void discard();               // closes, removing a Mode::whole temporary file

  // Reads and writes go through one buffer each, never both at once: a
  // read first writes out what is pending, a write first gives up what was
  // read ahead.
  int fd_;
  bool text_;
  Status status_;
  bool ended_ = false;  // Ctrl-Z met in text mode
  // Room for bytes, allocated but not filled: a file that reads or writes
  // little touches little of it. Growing it drops what it held.
  struct Room {
    std::unique_ptr<char[]> bytes;
    size_t length = 0;
    char* data() const { return bytes.get(); }
    size_t size() const { return length; }
    bool empty() const { return length == 0; }
    char& operator[](size_t i) const { return bytes[i]; }
    void resize(size_t n) {
      if (n <= length) return;
      bytes.reset(new char[n]);
      length = n;
    }
  };
  Room in_;   // room for bytes read ahead, allocated on first use
  size_t inlen_ = 0;       // bytes read ahead, in in_[0..inlen_)
  size_t inpos_ = 0;       // the next of them
  Room out_;  // room for bytes written, allocated on first use
  size_t outlen_ = 0;      // bytes written but not yet passed to the file

  std::string dospath_;   // as the program named it, for the failures
  std::string hostpath_;  // the file itself (for Mode::whole, the target)
  std::string temppath_;  // Mode::whole: the new file until close()
  int flags_ = 0;         // open(2) flags, for opening the name again
  bool created_ = false;
  bool locked_ = false;
  bool wrote_ = false;    // bytes of this File reached the file
  long start_ = 0;        // the length that rollback() returns to
  long keptfrom_ = 0;     // kept_ holds the old bytes [keptfrom_, start_)
  std::string kept_;
  int undo_ = -1;         // what a signal that ends the run undoes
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

// Deletes a file; fails when it is missing, a directory or cannot be
// deleted.
Status remove(const std::string& dospath);

// Renames |from| to |to|. Fails with EEXIST when |to| exists in any case:
// it never replaces, as DOS does.
Status rename(const std::string& from, const std::string& to);

// Puts |from| in the place of |to| in one step, replacing |to| when it
// exists, so that no crash between two steps can lose the file: |from| is
// made durable first, and the folder's entry after the rename. For a file
// that a program rewrites itself. The failure names |to|, but for the sync
// of |from|.
Status replace(const std::string& from, const std::string& to);

// Creates one directory level; the parent must exist.
Status mkdir(const std::string& dospath);

// Copies the file |from| to |to|, or into |to| under the same name when
// |to| is a directory, replacing an existing target. Binary; the source's
// permission bits go with it. The copy is written as Mode::whole writes, so
// a failed copy leaves the old target whole; a failure to sync the folder
// after the rename is told, with the copy in place. Does nothing and fails when
// source and target are the same file. Prints nothing.
Status copy(const std::string& from, const std::string& to);

// An exclusive lock on a file or folder that exists, held until the Lock
// goes: runs that lock one name take turns, the later one waiting. For a
// file that is replaced by a rename (Mode::whole, replace()), lock its
// folder, which stays. One that this run holds already fails with EDEADLK,
// as File::lock() does.
class Lock {
 public:
  static Status take(const std::string& dospath, std::unique_ptr<Lock>* lock);
  ~Lock();
  Lock(const Lock&) = delete;
  Lock& operator=(const Lock&) = delete;

 private:
  explicit Lock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace dos

#endif  // OMBRIX_DOS_FILE_H_

// Inside the host layer only: what a run undoes when a signal ends it.
//
// A signal that asks a run to end (an interrupt, as Ctrl-C sends, a
// termination, a hang-up, or a write into a pipe that nobody reads) first
// undoes every change that is being watched, then ends the run as it would
// have. A watched change is one that only a File's close() makes good:
// - a temporary file, which is removed;
// - a locked file, which gets back the bytes and the length it had when it
//   was locked, or is removed when this run created it.
// So a run stopped by such a signal leaves every file as it was, as a run
// that fails does. A signal that the run was started with ignored, or that
// other code of the run handles, is left as it is. A kill cannot be
// undone: the next run clears its leftovers (see file.h).
#ifndef OMBRIX_DOS_INTERNAL_UNDO_H_
#define OMBRIX_DOS_INTERNAL_UNDO_H_

#include <signal.h>

#include <cstddef>

namespace dos {
namespace internal {

// One change to undo. The signal reads it: the texts and bytes it points to
// must stay where they are until the change is forgotten.
struct Undo {
  const char* temppath = nullptr;  // a temporary file, removed
  // Or a locked file: its descriptor and host path.
  int fd = -1;
  const char* path = nullptr;
  bool created = false;          // removed, when it is still the file at |path|
  bool whenempty = false;        // and, with this, only while it is empty;
  long length = 0;               // else cut back to this length,
  const char* kept = nullptr;    // after these |keptlength| bytes are put
  size_t keptlength = 0;         // back at |keptfrom|
  long keptfrom = 0;
};

// Holds back the signals that end a run while it is in scope, so that a
// change and its watch() are made as one: a signal that comes meanwhile
// arrives when the change is watched.
class Holding {
 public:
  Holding();
  ~Holding();
  Holding(const Holding&) = delete;
  Holding& operator=(const Holding&) = delete;

 private:
  sigset_t old_;  // the signal mask before
};

// Watches |undo| until forget(); gives its number, or -1 when too many
// changes are watched at once (that one then stays as it stands).
int watch(const Undo& undo);
// Puts |undo| in the place of what watch() number |id| undoes.
void rewatch(int id, const Undo& undo);
// Stops watching |id|; -1 is no change.
void forget(int id);

}  // namespace internal
}  // namespace dos

#endif  // OMBRIX_DOS_INTERNAL_UNDO_H_

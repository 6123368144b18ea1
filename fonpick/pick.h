// The scan of the phone directory: which entries of the BBS are taken.
#ifndef OMBRIX_FONPICK_PICK_H_
#define OMBRIX_FONPICK_PICK_H_

#include <string>

#include "dos/file.h"
#include "fonpick/dial.h"
#include "fonpick/fonfile.h"

namespace fonpick {

// The most entries taken in one run. The list holds no more, and the count
// is the exit status, which must stay clear of the failure codes 253 to 255.
const size_t kMostTaken = 200;

// The state of one scan.
struct Picker {
  std::string key;  // the letters an entry's name must contain
  int level = 0;    // the highest baud code allowed
  Selection sel;    // the entries taken so far
};

// Asks on the console whether to take entry |k| named |name| (cut before
// any "D:"): true only when the answer starts with Y or y. The rest of the
// answer's line is read and dropped; the end of input answers no.
bool ask(int k, const std::string& name);

// Looks at entry |k|: skips it when its baud code passes the level or its
// name does not match the key; takes a match at once while the key has
// more than 4 letters, else only when the user says so.
void consider(Picker& p, int k, const Entry& e);

// Takes entry |k|: it becomes the last entry of the selection, and the key
// becomes all the letters of its name.
void take(Picker& p, int k, const Entry& e);

// Reads the phone directory |fon| from its start and considers each entry
// that the header announces and the file holds, until kMostTaken are
// taken. A file shorter than its header has no entries.
void scan(dos::File& fon, Picker& p);

}  // namespace fonpick

#endif  // OMBRIX_FONPICK_PICK_H_

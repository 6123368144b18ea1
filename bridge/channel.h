// The channel between the DOS stub and the host bridge, as the bridge sees
// it. A call is named by an ID of eight hex digits that the stub picks, and
// uses these files in the mailbox folder:
//   ID.NEW  the request while the stub writes it
//   ID.REQ  the request, whole (the stub renames ID.NEW once written)
//   ID.STB  records from the stub, appended by the stub
//   ID.ANS  records to the stub, appended by the bridge (made whole, with
//           its first record, under another name and renamed into place)
// A record is a kind byte, a 16-bit length (low byte first) and that many
// bytes. A reader takes only whole records and keeps the offset it has
// taken, so a record caught half-written is read again, whole, later.
// DOSBox caches the listing of a mounted folder, so the stub opens only
// names it knows exactly, and the host-made names are upper case.
#ifndef OMBRIX_BRIDGE_CHANNEL_H_
#define OMBRIX_BRIDGE_CHANNEL_H_

#include <cstdint>
#include <string>
#include <vector>

namespace bridge {

// Record kinds.
const char kInput = 'I';      // stub: bytes of its standard input
const char kInputEnd = 'Z';   // stub: its standard input has ended
const char kPulse = 'P';      // either side: still here
const char kBreak = 'C';      // stub: break the program off (Ctrl-C in DOS)
const char kOver = 'Q';       // stub: the exit code arrived; the call is over
const char kOutput = 'O';     // bridge: bytes of standard output
const char kErrors = 'E';     // bridge: bytes of standard error
const char kExit = 'X';       // bridge: the exit code, one byte

// The most data one record of the bridge carries, so that a record always
// fits the stub's read of 4096 bytes.
const size_t kRecordMost = 1024;

struct Record {
  char kind;
  std::string data;
};

// One record's bytes.
std::string record(char kind, const std::string& data = "");

// Records of |kind| carrying |data|, cut into pieces of at most
// kRecordMost bytes; nothing for empty data.
std::string records(char kind, const std::string& data);

// The whole records at the start of |bytes|, in order; |taken| is how many
// bytes they fill (a record cut off at the end is left for later).
std::vector<Record> parse(const std::string& bytes, size_t& taken);

// Whether |name| is a file of a call: eight hex digits (0-9, A-F), a
// point and the extension |ext|, all upper case. Gives the ID in |id|.
bool callfile(const std::string& name, const std::string& ext, std::string& id);

// DOS text line ends for what a host program writes: each line feed that
// follows no carriage return becomes CR LF, as DOS text output wrote it.
// Keeps what it needs to know across pieces.
class DosLines {
 public:
  std::string convert(const std::string& piece);

 private:
  bool aftercr_ = false;
};

// Host text from what DOS reads as text input: CR LF becomes LF, and a
// Ctrl-Z ends the input, as a DOS program's text-mode read had it.
class HostLines {
 public:
  std::string convert(const std::string& piece);
  // What is held back when the input ends: a last lone CR.
  std::string finish();
  // True once a Ctrl-Z has ended the input.
  bool ended() const { return ended_; }

 private:
  bool pendingcr_ = false;  // a CR at the end of the last piece
  bool ended_ = false;
};

}  // namespace bridge

#endif  // OMBRIX_BRIDGE_CHANNEL_H_

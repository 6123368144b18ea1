// What a stub asks for, and which host program may answer it.
#ifndef OMBRIX_BRIDGE_REQUEST_H_
#define OMBRIX_BRIDGE_REQUEST_H_

#include <optional>
#include <string>
#include <vector>

namespace bridge {

// The longest request taken: the header, a path, a folder, a command tail
// and an environment of DOS's largest size.
const size_t kRequestMost = 4 + 128 + 68 + 128 + 32768;

struct Request {
  std::string path;    // the stub's own DOS path ("C:\TELIX\CATADD$.EXE")
  std::string folder;  // the current drive and folder ("C:\TELIX")
  std::string tail;    // the command tail as DOS passed it (" NORDICST")
  std::vector<std::string> env;  // the DOS environment, "NAME=value" each
};

// Reads the bytes of a request file: "OMB1", the path and the folder each
// ending in a zero byte, the tail as its length byte and its bytes, then
// the environment block (strings ending in a zero byte, closed by an empty
// one). The folder is a whole DOS path ("C:\..."), as DOS gives the
// current folder. Nothing when the bytes are not such a request.
std::optional<Request> readrequest(const std::string& bytes);

// The program of the suite that the DOS path |path| names: its base name
// without extension, matched without regard to case against the seven
// programs ("CATADD$" gives "catadd$"); "" when it names none of them.
std::string suiteprogram(const std::string& path);

// Whether the suite's messages go to standard error for |program|, whose
// standard output is a file format (mklist), rather than to standard output.
bool messagestoerr(const std::string& program);

// The words of a command tail, as the C start-up code of a DOS program cut
// them: blanks and tabs separate words; a stretch in double quotes stands
// in one word, without its quotes, blanks and all.
std::vector<std::string> words(const std::string& tail);

// The value of |name| in a DOS environment, or nothing when it is not set.
std::optional<std::string> envvalue(const std::vector<std::string>& env, const std::string& name);

}  // namespace bridge

#endif  // OMBRIX_BRIDGE_REQUEST_H_

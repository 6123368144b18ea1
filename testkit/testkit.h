// Helpers for end-to-end tests: a scratch folder that is its own drive C:
// (and further drives below it), and a way to run a built program there and
// collect its output, exit status and files.
#ifndef OMBRIX_TESTKIT_TESTKIT_H_
#define OMBRIX_TESTKIT_TESTKIT_H_

#include <map>
#include <string>
#include <vector>

namespace testkit {

// The host path of a built program of the suite, by its exact name
// ("catadd$").
std::string program(const std::string& name);

// What a run gave.
struct Result {
  int status;       // the exit status (low eight bits), or -1 for a signal
  std::string out;  // standard output
  std::string err;  // standard error
};

// A scratch folder, removed with everything in it when the object goes.
// Paths given to its members are relative to its root, with "/".
class Scratch {
 public:
  Scratch();
  ~Scratch();
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  const std::string& root() const { return root_; }
  std::string path(const std::string& rel) const;

  void write(const std::string& rel, const std::string& bytes);  // with parents
  std::string read(const std::string& rel) const;  // "" when missing
  bool exists(const std::string& rel) const;
  void mkdir(const std::string& rel);  // with parents
  void chmod(const std::string& rel, int mode);
  // Every file below |rel| with its bytes, by relative path: for checking
  // that nothing else changed.
  std::map<std::string, std::string> snapshot(const std::string& rel = "") const;

  // The environment of every run: OMBRIX_DRIVE_C is the scratch root, PATH
  // is /usr/bin:/bin; set() adds or replaces a variable, unset() drops one.
  void set(const std::string& name, const std::string& value);
  void unset(const std::string& name);

  // Runs |program| (a host path) with |args| (argument 0 excluded; it is
  // |argv0|, or the program path when empty) in the folder |cwd| below the
  // root, with |input| on standard input. When |outfile| names a host file
  // (such as /dev/full), standard output goes there instead and the
  // result's |out| stays empty.
  Result run(const std::string& program, const std::vector<std::string>& args,
             const std::string& cwd = "", const std::string& input = "",
             const std::string& argv0 = "",
             const std::string& outfile = "") const;

 private:
  std::string root_;
  std::map<std::string, std::string> env_;
};

// |text| with each "\n" as CR LF: the bytes of a DOS text file.
std::string dostext(const std::string& text);

}  // namespace testkit

#endif  // OMBRIX_TESTKIT_TESTKIT_H_

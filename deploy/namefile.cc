#include "deploy/namefile.h"

#include <cerrno>
#include <string>

#include "deploy/enter.h"
#include "dos/console.h"
#include "dos/file.h"
#include "dos/path.h"
#include "dos/process.h"

namespace deploy {

namespace {

void sayfailed(const dos::Status& status) {
  if (!status.ok()) dos::eprint(status.message() + "\n");
}

// NAME.NEW becomes NAME.DAT, keeping the user's NAME.DAT as NAME.OLD. Only
// when there is a NAME.NEW, and in an order that leaves a NAME.DAT at
// every moment: the user's file is copied over NAME.OLD in one step, then
// NAME.NEW is put in its place in one step. When NAME.OLD cannot be made,
// all three stay as they are. Without a NAME.DAT, NAME.OLD goes.
void rotate() {
  if (!dos::isfile("NAME.NEW")) return;
  if (!dos::exists("NAME.DAT")) {
    dos::Status removed = dos::remove("NAME.OLD");
    if (!removed.notfound()) sayfailed(removed);
  } else {
    dos::Status kept = dos::isdir("NAME.OLD")
                           ? dos::Status::error(dos::Op::copy, "NAME.OLD", EISDIR)
                           : dos::copy("NAME.DAT", "NAME.OLD");
    if (!kept.ok()) {
      sayfailed(kept);
      return;
    }
    dos::print("Your previous NAME.DAT file is renamed to NAME.OLD.\n");
  }
  sayfailed(dos::replace("NAME.NEW", "NAME.DAT"));
}

void edit(const std::string& editor) {
  int status;
  dos::Status started =
      dos::run(editor, {editor, "NAME.DAT"}, &status, dos::Use::interactive);
  if (started.ok() && status == 0) return;
  dos::print("\rError when editing NAME.DAT.\n");
  if (started.notfound())
    dos::print("(the editor specified in the Telix.CNF file was not found in your PATH.\n"
               "Editing must be done manually.)\n");
}

}  // namespace

void editnamefile(const State& st) {
  dos::chdir(st.start);
  if (!enterdir(st.telixdir)) {
    dos::print("Attempt to switch to the \"" + st.telixdir + "\" directory failed!\n"
               "You must edit the NAME.DAT file manually!\n");
    return;
  }
  // A DOWNLOAD that is there already keeps both files as they are.
  if (dos::exists("myprogs.log")) {
    dos::Status renamed = dos::rename("MYPROGS.LOG", "DOWNLOAD");
    if (renamed.errnum() != EEXIST) sayfailed(renamed);
  }
  dos::print("\n\nWe'll now proceed to editing your \"NAME.DAT\" file.\n");
  rotate();
  dos::print("Press ENTER to continue: ");
  dos::readchar();
  dos::print("\r\033[K");
  edit(st.editor);
}

}  // namespace deploy

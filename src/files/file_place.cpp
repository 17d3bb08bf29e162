// What the places of files share on every system.
#include "files/file_place.h"

#include "files/file_names.h"
#include "files/system_error.h"

namespace bw {

bool PlaceBeside(const FilePlace& place, std::string_view suffix, FilePlace& beside,
                 int& errorNumber) {
  FilePlace made;
  made.Name = place.Name + std::string(suffix);
  made.Target = made.Name;
  made.Beside = true;
  // Both holds are on the name's folder: where "g.sav" links into another folder, "g.sav.bak"
  // still lands beside the link.
  if (!CopyFolder(place.NameFolder, made.NameFolder) ||
      !CopyFolder(place.NameFolder, made.TargetFolder)) {
    errorNumber = LastSystemError();
    return false;
  }
  // Handed over only once both holds are taken; on failure `beside` is unchanged and `made` closes
  // what it held.
  beside = std::move(made);
  return true;
}

std::string ForeignLinkText(const ForeignLinkFound& link) {
  return TextOfPath(link.Link) + " is a link of user " + link.Owner +
         " to a file not theirs, which is not followed";
}

}  // namespace bw

// Writes a run's pictures into a folder: one SVG per snapshot, the strip of them all, and
// PNG copies where an SVG converter is installed.
#pragma once

#include <string>
#include <vector>

#include "tools/fitx/Svg.h"

namespace fitx {

struct WrittenPictures {
  std::vector<std::string> svg;  // paths in the scratch folder, strip last
  std::vector<std::string> png;
};

class StagedFolder;

// Writes the pictures into the folder's scratch. Throws WriteError when a file cannot be written
// and when a PNG converter that is installed fails (its message in what()); without a converter
// there are no PNG files and no error.
WrittenPictures WritePictures(StagedFolder& folder, const std::vector<Picture>& pictures);

// "03-size-800-600" for the third snapshot labelled "size 800 600"; the label's part is
// at most 48 characters long, whatever the label.
std::string PictureFileStem(int number, const std::string& label);

// The file in a picture folder that lists what fitx's last run wrote there.
inline constexpr const char* kPictureManifest = ".fitx-pictures";

// A run's picture folder, of which fitx owns only what it wrote. The run writes into a hidden
// scratch folder inside the destination (".fitx-run-PID"); only a run that succeeds puts its
// files in place (Commit), so a failed run changes nothing. The manifest names the files of the
// last run, and a later run replaces or removes those and no others: every other file in the
// destination stays untouched, whatever its name, and a file of a picture's name that fitx did not
// write stops the run instead of being replaced.
class StagedFolder {
 public:
  // Nothing is made on disk until Path() is first asked for.
  explicit StagedFolder(std::string destination);
  // Removes the scratch folder, and the destination when this run made it and left it empty.
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  const std::string& Destination() const { return destination_; }
  // The scratch folder, made (with the destination) on first call; scratch that killed runs left
  // in the destination is removed then. Throws WriteError.
  const std::string& Path();
  // Puts what was written in place: the manifest first lists the old and new files together, each
  // new file is renamed over its target, the old files the new set lacks are removed, and the
  // manifest then lists the new set. Killed at any point, the folder holds every file of the old
  // set or every file of the new set. Returns the names of the files, sorted. Throws WriteError.
  std::vector<std::string> Commit();

 private:
  std::string destination_;
  std::string staging_;
  bool madeDestination_ = false;
};

}  // namespace fitx

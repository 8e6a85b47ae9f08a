// Writes a run's pictures into a folder: one SVG per snapshot, the strip of them all, and
// PNG copies where an SVG converter is installed.
#pragma once

#include <string>
#include <vector>

#include "tools/fitx/Svg.h"

namespace fitx {

struct WrittenPictures {
  std::vector<std::string> svg;  // paths, strip last
  std::vector<std::string> png;
};

// Throws std::runtime_error when the folder or a file cannot be written.
WrittenPictures WritePictures(const std::string& folder, const std::vector<Picture>& pictures);

// "03-size-800-600" for the third snapshot labelled "size 800 600"; the label's part is
// at most 48 characters long, whatever the label.
std::string PictureFileStem(int number, const std::string& label);

// A run's picture folder. The run writes into a fresh folder beside the destination; only a run
// that succeeds puts its files in place (Commit), after taking an earlier run's pictures away, so
// a failed run leaves nothing and two runs never mix. Other files in the destination stay.
class StagedFolder {
 public:
  // Throws std::runtime_error when the folder cannot be made.
  explicit StagedFolder(std::string destination);
  ~StagedFolder();
  StagedFolder(const StagedFolder&) = delete;
  StagedFolder& operator=(const StagedFolder&) = delete;

  const std::string& Path() const { return staging_; }
  // Moves what was written into the destination; returns the names of the files, sorted.
  std::vector<std::string> Commit();

 private:
  std::string destination_;
  std::string staging_;
};

// True for the names of the files fitx writes into a picture folder.
bool IsPictureFile(const std::string& name);

}  // namespace fitx

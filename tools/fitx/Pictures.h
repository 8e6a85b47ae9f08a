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

}  // namespace fitx

// The gallery: every construct of the form-file syntax, on the title of its base form.
#pragma once

#include "GalleryBase.h"

class TGalleryForm : public TGalleryBase {
 public:
  using TGalleryBase::TGalleryBase;
};

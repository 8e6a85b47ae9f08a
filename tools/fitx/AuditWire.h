// A form's audit as bytes, for the pipe from a worker process to fitx audit: fields written as
// "LENGTH:BYTES", a record as its length and its fields.
#pragma once

#include <cstddef>
#include <string>

#include "tools/fitx/Audit.h"

namespace fitx {

std::string EncodeAudit(std::size_t index, const FormAudit& audit);
// Takes one whole record off the front of `pending`; false while none is whole yet.
bool DecodeAudit(std::string& pending, std::size_t& index, FormAudit& audit);

}  // namespace fitx

// The form file that the program carries as a resource.
#pragma once

#include <string>

// The text of the RCDATA resource `name` of the program; throws std::runtime_error when absent.
std::string FormResource(const wchar_t* name);

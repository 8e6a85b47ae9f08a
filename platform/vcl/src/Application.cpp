// The application's handler for exceptions caught at a window procedure's boundary.
#include <iostream>

#include "vcl/Forms.h"

namespace vcl {

namespace {

std::string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return ToUtf8(e.Message());
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "Unknown exception";
  }
}

}  // namespace

// Never throws: it runs where no exception may pass (inside window procedures).
void TApplication::HandleException(const std::exception_ptr& error) {
  if (!error) return;
  if (OnException) {
    try {
      OnException(error);
      return;
    } catch (...) {
      std::cerr << "Exception in OnException: " << MessageOf(std::current_exception()) << '\n';
    }
  }
  std::cerr << MessageOf(error) << '\n';
}

}  // namespace vcl

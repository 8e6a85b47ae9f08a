// Writing a form to a stream: the text is made first, so the stream sees one write and one flush,
// and any failure of either is the caller's error, named after the stream.
#include <cerrno>
#include <cstring>
#include <ostream>

#include "vcl/FormFile.h"

namespace vcl {

void WriteComponent(TComponent& root, std::ostream& stream, const std::string& streamName) {
  const std::string text = WriteComponent(root);
  errno = 0;
  if (stream.good() && stream.write(text.data(), static_cast<std::streamsize>(text.size())) && stream.flush())
    return;
  const int error = errno;
  const std::string reason = error != 0 ? std::strerror(error) : "the stream refused the data";
  throw EWriteError(u"Cannot write the form to '" + FromUtf8(streamName) + u"': " + FromUtf8(reason),
                    streamName);
}

}  // namespace vcl

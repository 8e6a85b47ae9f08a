// Writing a form to a stream: the stream gets exactly the form's text, and a stream that fails
// (a full device, a stream already broken) raises an error naming it instead of leaving a short file.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/formfile/Probes.h"
#include "vcl/FormFile.h"
#include "vcl/StdCtrls.h"

namespace fxtest {
namespace {

using FormFileStream = ProbeTest;

TEST_F(FormFileStream, AGoodStreamGetsTheFormsText) {
  TOrderForm form;
  form.SetName(u"Orders");
  auto* button = new vcl::TButton(&form);
  button->SetName(u"Ok");
  button->SetParent(&form);
  std::ostringstream out;
  vcl::WriteComponent(form, out, "memory");
  EXPECT_EQ(out.str(), vcl::WriteComponent(form));
}

struct FailingStream {
  const char* name;
  bool (*open)(std::ofstream&);
  const char* reason;  // in the message after the stream's name
};

class FormFileFailingStream : public ProbeTest, public ::testing::WithParamInterface<FailingStream> {};

TEST_P(FormFileFailingStream, RaisesAnErrorNamingTheStream) {
  TOrderForm form;
  form.SetName(u"Orders");
  form.SetText(std::u16string(100000, u'x'));  // more than any stream buffer holds
  std::ofstream out;
  if (!GetParam().open(out)) GTEST_SKIP() << "no such device here";
  try {
    vcl::WriteComponent(form, out, GetParam().name);
    FAIL() << "no error";
  } catch (const vcl::EWriteError& e) {
    EXPECT_EQ(e.StreamName(), GetParam().name);
    EXPECT_EQ(
        std::string(e.what()).rfind(std::string("Cannot write the form to '") + GetParam().name + "': ", 0),
        0u)
        << e.what();
    EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
  }
}

INSTANTIATE_TEST_SUITE_P(Table, FormFileFailingStream,
                         ::testing::Values(FailingStream{"/dev/full",
                                                         [](std::ofstream& out) {
                                                           out.open("/dev/full", std::ios::binary);
                                                           return out.is_open();
                                                         },
                                                         "No space left on device"},
                                           FailingStream{"a stream never opened",
                                                         [](std::ofstream&) { return true; },
                                                         "the stream refused the data"}),
                         [](const ::testing::TestParamInfo<FailingStream>& info) {
                           return info.index == 0 ? "FullDevice" : "NotOpen";
                         });

}  // namespace
}  // namespace fxtest

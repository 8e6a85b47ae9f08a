// What fitx writes survives the faults a user meets: a write that fails (a file-size limit, a path
// through a file, a converter that fails) leaves the target as it was and exits 1 naming the path
// and the reason; a picture folder is owned only as far as fitx wrote it; and a save in place or a
// run killed at any point leaves the old file or the new one, never a stub.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/tools/Process.h"

namespace fxtest {
namespace {

namespace fs = std::filesystem;

const std::string kOrders = "examples/forms/Orders.dfm";

// fitx started in the background, its standard error on a pipe the test reads while it runs.
class Started {
 public:
  struct Options {
    std::vector<std::string> env;  // NAME=VALUE added to the environment
    rlim_t fileSizeLimit = RLIM_INFINITY;
  };

  Started(const std::vector<std::string>& args, const Options& options) {
    int ends[2];
    if (::pipe(ends) != 0) throw std::runtime_error("pipe");
    pid_ = ::fork();
    if (pid_ == 0) {
      ::close(ends[0]);
      if (::chdir(SourceDir().c_str()) != 0) ::_exit(127);
      ::dup2(ends[1], 2);
      const int null = ::open("/dev/null", O_RDWR);
      ::dup2(null, 0);
      ::dup2(null, 1);
      for (const std::string& e : options.env) ::putenv(const_cast<char*>(e.c_str()));
      // A write past the limit fails with EFBIG instead of ending the program.
      ::signal(SIGXFSZ, SIG_IGN);
      const rlimit limit{options.fileSizeLimit, options.fileSizeLimit};
      if (options.fileSizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &limit);
      std::vector<char*> argv{const_cast<char*>(FITX_PROGRAM)};
      for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
      argv.push_back(nullptr);
      ::execv(FITX_PROGRAM, argv.data());
      ::_exit(127);
    }
    ::close(ends[1]);
    err_ = ends[0];
  }
  ~Started() {
    if (pid_ > 0) {
      ::kill(pid_, SIGKILL);
      ::waitpid(pid_, nullptr, 0);
    }
    ::close(err_);
  }

  // Reads standard error until it holds `text`; false when the program ended or 180 s passed (the
  // sanitizer build on a loaded machine is slow).
  bool WaitFor(const std::string& text) {
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (said_.find(text) == std::string::npos) {
      pollfd p{err_, POLLIN, 0};
      if (std::chrono::steady_clock::now() > end || ::poll(&p, 1, 1000) < 0) return false;
      if (p.revents == 0) continue;
      char buffer[512];
      const ssize_t n = ::read(err_, buffer, sizeof buffer);
      if (n <= 0) return false;
      said_.append(buffer, static_cast<std::size_t>(n));
    }
    return true;
  }
  void Kill() {
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
    pid_ = -1;
  }
  // Waits for the end; the exit status, standard error in `said`.
  int Finish(std::string* said) {
    char buffer[512];
    for (ssize_t n; (n = ::read(err_, buffer, sizeof buffer)) > 0;)
      said_.append(buffer, static_cast<std::size_t>(n));
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    *said = said_;
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }

 private:
  pid_t pid_ = -1;
  int err_ = -1;
  std::string said_;
};

Result FitxWith(const std::vector<std::string>& args, const Started::Options& options) {
  Started child(args, options);
  Result r;
  r.status = child.Finish(&r.err);
  return r;
}

std::vector<std::string> Listing(const fs::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// A process id that no process has: a child that has ended and been waited for.
long long GonePid() {
  const pid_t pid = ::fork();
  if (pid == 0) ::_exit(0);
  ::waitpid(pid, nullptr, 0);
  return pid;
}

// A form of many buttons, large enough that writing it takes a while.
std::string LargeForm(int buttons) {
  std::string text =
      "object BigForm: TForm\n  ClientWidth = 800\n  ClientHeight = 600\n  object Fitscaler1: TFitscaler\n"
      "  end\n";
  for (int i = 0; i < buttons; ++i)
    text += "  object Button" + std::to_string(i) + ": TButton\n    Left = " + std::to_string(i % 700) +
            "\n    Top = " + std::to_string(i % 500) + "\n    Width = 75\n    Height = 25\n    Caption = 'B" +
            std::to_string(i) + "'\n  end\n";
  return text + "end\n";
}

TEST(SaveInPlace, ReplacesTheFormKeepingItsPermissionsAndLeavesNoTemporaryFile) {
  TempDir dir;
  const std::string form = dir.Write("F.dfm", ReadAll(Example(kOrders)));
  fs::permissions(form, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  const std::string stale = (dir.Path() / (".F.dfm.fitx-" + std::to_string(GonePid()) + ".tmp")).string();
  std::ofstream(stale) << "left by a run that was killed";
  Result r = Fitx({"save", "--dpi", "144", form, form});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "fitx: wrote " + form + "\n");
  EXPECT_NE(ReadAll(form), ReadAll(Example(kOrders)));
  EXPECT_NE(ReadAll(form).find("DesignDpiW = 144"), std::string::npos);
  EXPECT_EQ(fs::status(form).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"F.dfm"}));
}

// Saving through a link replaces the file it names; the link stays a link.
TEST(SaveInPlace, ALinkStaysALink) {
  TempDir dir;
  const std::string form = dir.Write("F.dfm", ReadAll(Example(kOrders)));
  fs::create_symlink("F.dfm", dir.Path() / "link.dfm");
  Result r = Fitx({"save", "--dpi", "144", form, (dir.Path() / "link.dfm").string()});
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(fs::is_symlink(dir.Path() / "link.dfm"));
  EXPECT_NE(ReadAll(form).find("DesignDpiW = 144"), std::string::npos);
}

// Each way a write fails: status 1, a message with the user's path and the system's reason, the
// target as it was, and no temporary file left behind.
struct Failure {
  const char* name;
  const char* target;    // relative to the test's folder; "@" is the form itself
  rlim_t fileSizeLimit;  // RLIM_INFINITY: none
  const char* message;   // after "fitx: cannot write " and the path
};

void PrintTo(const Failure& c, std::ostream* os) {
  *os << c.name;
}

class SaveFailures : public ::testing::TestWithParam<Failure> {};

TEST_P(SaveFailures, ExitOneWithThePathAndTheReasonAndTheTargetUnchanged) {
  const Failure& c = GetParam();
  TempDir dir;
  const std::string original = ReadAll(Example(kOrders));
  const std::string form = dir.Write("F.dfm", original);
  dir.Write("file", "a file, not a folder");
  fs::create_directory(dir.Path() / "folder");
  const std::string target = std::string(c.target) == "@" ? form : (dir.Path() / c.target).string();
  Result r = FitxWith({"save", "--dpi", "144", form, target}, {{}, c.fileSizeLimit});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "fitx: cannot write " + target + ": " + c.message + "\n");
  EXPECT_EQ(ReadAll(form), original);
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"F.dfm", "file", "folder"}));
}

INSTANTIATE_TEST_SUITE_P(
    Table, SaveFailures,
    ::testing::Values(Failure{"FileSizeLimitInPlace", "@", 1024, "File too large"},
                      Failure{"ThroughAFile", "file/F.dfm", RLIM_INFINITY, "Not a directory"},
                      Failure{"MissingFolder", "missing/F.dfm", RLIM_INFINITY, "No such file or directory"},
                      Failure{"OntoAFolder", "folder", RLIM_INFINITY, "Is a directory"}),
    [](const ::testing::TestParamInfo<Failure>& info) { return std::string(info.param.name); });

// A scenario's own save goes through the same writing: a failure is status 1, not bad input.
TEST(ScenarioSave, AFailedWriteIsStatusOne) {
  TempDir dir;
  dir.Write("file", "x");
  const std::string scenario = dir.Write("s.fitx", "load " + Example(kOrders) + "\nsave file/out.dfm\n");
  Result r = Fitx({"run", "--scenario", scenario});
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "fitx: cannot write " + (dir.Path() / "file/out.dfm").string() + ": Not a directory\n");
}

const std::string kTwoShots = "show\nsnapshot one\nsize 150%\nsnapshot two\n";

// Without a converter on the path there are SVG pictures only.
Started::Options NoConverter() {
  return {{"PATH=/nonexistent"}, RLIM_INFINITY};
}

// fitx runs the order form through `lines`, kept as NAME in the test's folder, into `out`.
Result RunInto(TempDir& dir, const std::string& name, const std::string& lines, const fs::path& out,
               const Started::Options& options = NoConverter()) {
  return FitxWith({"run", kOrders, dir.Write(name, lines), "--out", out.string()}, options);
}

TEST(PictureFolder, ARunOwnsOnlyWhatItWrote) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  const std::string first = dir.Write("first.fitx", "show\nsnapshot old\nsnapshot two\n");
  ASSERT_EQ(FitxWith({"run", kOrders, first, "--out", out.string()}, NoConverter()).status, 0);
  EXPECT_EQ(Listing(out),
            (std::vector<std::string>{".fitx-pictures", "01-old.svg", "02-two.svg", "strip.svg"}));
  const std::string earlierTwo = ReadAll(out / "02-two.svg");
  // The user's own files, some with names like a picture's.
  for (const char* name : {"01-holiday.png", "07-old-screen.png", "strip.png", "notes.txt"})
    std::ofstream(out / name) << "the user's";
  // A scratch folder of a run that was killed, and one of a run still going (this test).
  const fs::path killed = out / (".fitx-run-" + std::to_string(GonePid()));
  const fs::path running = out / (".fitx-run-" + std::to_string(::getpid()));
  fs::create_directories(killed);
  fs::create_directories(running);

  Result r = RunInto(dir, "two.fitx", kTwoShots, out);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "fitx: wrote in " + out.string() + ": 01-one.svg 02-two.svg strip.svg\n");
  EXPECT_EQ(Listing(out),
            (std::vector<std::string>{".fitx-pictures", ".fitx-run-" + std::to_string(::getpid()),
                                      "01-holiday.png", "01-one.svg", "02-two.svg", "07-old-screen.png",
                                      "notes.txt", "strip.png", "strip.svg"}));
  for (const char* name : {"01-holiday.png", "07-old-screen.png", "strip.png", "notes.txt"})
    EXPECT_EQ(ReadAll(out / name), "the user's") << name;
  EXPECT_NE(ReadAll(out / "02-two.svg"), earlierTwo);  // drawn at 150 % now
  const std::string manifest = ReadAll(out / ".fitx-pictures");
  EXPECT_EQ(manifest.substr(manifest.find("\n0")), "\n01-one.svg\n02-two.svg\nstrip.svg\n");
}

// The list names what fitx may replace or remove; a line added by hand that names no picture of
// fitx's (a user's file, or a path out of the folder) gives fitx no hold on that file.
TEST(PictureFolder, ALineAddedToTheListByHandGivesNoHoldOnAFile) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  ASSERT_EQ(RunInto(dir, "one.fitx", "snapshot one\n", out).status, 0);
  std::ofstream(out / "notes.txt") << "the user's";
  std::ofstream(dir.Path() / "outside.txt") << "the user's";
  std::ofstream(out / ".fitx-pictures", std::ios::app) << "notes.txt\n../outside.txt\n";
  Result r = RunInto(dir, "two.fitx", kTwoShots, out);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(ReadAll(out / "notes.txt"), "the user's");
  EXPECT_EQ(ReadAll(dir.Path() / "outside.txt"), "the user's");
  EXPECT_EQ(Listing(out), (std::vector<std::string>{".fitx-pictures", "01-one.svg", "02-two.svg", "notes.txt",
                                                    "strip.svg"}));
}

// A file of a picture's name that fitx did not write stops the run before anything is moved in.
TEST(PictureFolder, AFileOfAPicturesNameThatFitxDidNotWriteStopsTheRun) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  fs::create_directories(out);
  std::ofstream(out / "02-two.svg") << "the user's";
  Result r = RunInto(dir, "two.fitx", kTwoShots, out);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fitx: cannot write " + (out / "02-two.svg").string() +
                       ": a file of that name is there that fitx did not write (it is not listed in " +
                       (out / ".fitx-pictures").string() + "), and fitx leaves it alone\n");
  EXPECT_EQ(Listing(out), (std::vector<std::string>{"02-two.svg"}));
  EXPECT_EQ(ReadAll(out / "02-two.svg"), "the user's");
}

// Writing the pictures fails: status 1 with the reason, the earlier set and the folder unchanged.
TEST(PictureFolder, AFailedWriteLeavesTheEarlierSet) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  ASSERT_EQ(RunInto(dir, "one.fitx", "snapshot one\n", out).status, 0);
  const std::vector<std::string> before = Listing(out);
  const std::string strip = ReadAll(out / "strip.svg");
  Started::Options limited = NoConverter();
  limited.fileSizeLimit = 2048;
  Result r = RunInto(dir, "two.fitx", kTwoShots, out, limited);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fitx: cannot write " + (out / "01-one.svg").string() + ": File too large\n");
  EXPECT_EQ(Listing(out), before);
  EXPECT_EQ(ReadAll(out / "strip.svg"), strip);

  const fs::path file = dir.Path() / "file";
  std::ofstream(file) << "x";
  r = RunInto(dir, "one.fitx", "snapshot one\n", file);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fitx: cannot write pictures in " + file.string() + ": it is a file, not a folder\n");
}

// A converter that fails is a failure with its own message; one that makes nothing is too.
struct Converter {
  const char* name;
  const char* script;   // the body of a fake rsvg-convert
  const char* message;  // after "fitx: cannot make DIR/01-one.png: "
};

void PrintTo(const Converter& c, std::ostream* os) {
  *os << c.name;
}

class PngConversion : public ::testing::TestWithParam<Converter> {};

TEST_P(PngConversion, AFailingConverterIsStatusOneWithItsMessage) {
  TempDir dir;
  const fs::path bin = dir.Path() / "bin", out = dir.Path() / "pictures";
  fs::create_directories(bin);
  std::ofstream(bin / "rsvg-convert") << "#!/bin/sh\n" << GetParam().script << "\n";
  fs::permissions(bin / "rsvg-convert", fs::perms::owner_all);
  Result r = FitxWith({"run", kOrders, dir.Write("two.fitx", kTwoShots), "--out", out.string()},
                      {{"PATH=" + bin.string()}, RLIM_INFINITY});
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "fitx: cannot make " + (out / "01-one.png").string() + ": " + GetParam().message + "\n");
  EXPECT_FALSE(fs::exists(out));
}

INSTANTIATE_TEST_SUITE_P(
    Table, PngConversion,
    ::testing::Values(Converter{"Fails",
                                "echo 'rsvg-convert: Error writing: No space left on device' >&2; exit 1",
                                "rsvg-convert: Error writing: No space left on device"},
                      Converter{"FailsSilently", "exit 3", "rsvg-convert exited with status 3"},
                      Converter{"MakesAnEmptyFile", "shift; : > \"$1\"", "the converter made an empty file"}),
    [](const ::testing::TestParamInfo<Converter>& info) { return std::string(info.param.name); });

// Killed at each point of a save in place, and at moments in between: the form is byte for byte
// the old one or the new one, and the next save clears what the killed one left.
TEST(Kill, ASaveInPlaceKilledAnywhereLeavesTheOldFormOrTheNew) {
  TempDir dir;
  const std::string old = LargeForm(5000);
  const std::string form = dir.Write("F.dfm", old);
  const std::string reference = (dir.Path() / "reference.dfm").string();
  ASSERT_EQ(Fitx({"save", "--dpi", "144", form, reference}).status, 0);
  const std::string fresh = ReadAll(reference);
  fs::remove(reference);
  ASSERT_NE(fresh, old);

  struct Point {
    const char* name;
    bool saved;  // the new form is in place there
  };
  for (const Point point : {Point{"half-written", false}, Point{"synced", false}, Point{"renamed", true}}) {
    dir.Write("F.dfm", old);
    Started child({"save", "--dpi", "144", form, form}, {{std::string("FITX_TEST_PAUSE=") + point.name}});
    ASSERT_TRUE(child.WaitFor(std::string("fitx: paused at ") + point.name)) << point.name;
    child.Kill();
    EXPECT_EQ(ReadAll(form), point.saved ? fresh : old) << point.name;
  }
  // Moments in between, from as the program starts to after it has finished.
  for (int ms = 0; ms <= 1600; ms += 200) {
    dir.Write("F.dfm", old);
    Started child({"save", "--dpi", "144", form, form}, {});
    std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    child.Kill();
    const std::string now = ReadAll(form);
    EXPECT_TRUE(now == old || now == fresh) << "killed after " << ms << " ms: " << now.size() << " bytes";
  }
  ASSERT_EQ(Fitx({"save", "--dpi", "144", form, form}).status, 0);
  EXPECT_EQ(ReadAll(form), fresh);
  EXPECT_EQ(Listing(dir.Path()), (std::vector<std::string>{"F.dfm"}));
}

// Killed while moving the new pictures in: every file of the old set is there and listed, and the
// next run leaves exactly its own set.
TEST(Kill, APictureRunKilledWhileMovingInLeavesTheOldSetWhole) {
  TempDir dir;
  const fs::path out = dir.Path() / "pictures";
  ASSERT_EQ(FitxWith({"run", kOrders, dir.Write("old.fitx", "snapshot a\nsnapshot b\nsnapshot c\n"), "--out",
                      out.string()},
                     NoConverter())
                .status,
            0);
  std::ofstream(out / "notes.txt") << "the user's";
  Started::Options paused = NoConverter();
  paused.env.push_back("FITX_TEST_PAUSE=picture-placed");
  Started child({"run", kOrders, dir.Write("two.fitx", kTwoShots), "--out", out.string()}, paused);
  ASSERT_TRUE(child.WaitFor("fitx: paused at picture-placed"));
  child.Kill();
  std::vector<std::string> now = Listing(out);
  for (const char* name : {"01-a.svg", "02-b.svg", "03-c.svg", "strip.svg", "notes.txt"})
    EXPECT_EQ(std::count(now.begin(), now.end(), name), 1) << name;
  const std::string manifest = ReadAll(out / ".fitx-pictures");
  for (const char* name : {"01-a.svg", "01-one.svg", "02-b.svg", "02-two.svg", "03-c.svg", "strip.svg"})
    EXPECT_NE(manifest.find(std::string("\n") + name + "\n"), std::string::npos) << name << manifest;

  Result r = RunInto(dir, "two.fitx", kTwoShots, out);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(Listing(out), (std::vector<std::string>{".fitx-pictures", "01-one.svg", "02-two.svg", "notes.txt",
                                                    "strip.svg"}));
}

}  // namespace
}  // namespace fxtest

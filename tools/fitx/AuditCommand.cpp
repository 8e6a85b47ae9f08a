// fitx audit's command line: its options, the forms its paths name, the workers that audit them
// (processes, each with its own simulated desktop), a progress line on a terminal, the exit status.
#if defined(_WIN32)
#include <io.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <sstream>
#include <thread>

#include "tools/fitx/Audit.h"
#include "tools/fitx/AuditMeasure.h"
#include "tools/fitx/AuditWire.h"
#include "tools/fitx/Cli.h"
#include "tools/fitx/Help.h"

namespace fitx {

namespace {

// Takes the arguments through four stages: options, a list of files, one FormAudit per file, then
// the reports and the exit status. AuditCommand drives them, and AuditAll chooses between forked
// workers and auditing in this process. Workers share no memory with the parent, so each result
// returns through a pipe as an encoded record carrying the file's index, which puts it back in
// input order. A folder that cannot be read, or a form lost with its worker, becomes a FormAudit
// with an error text, so the rest of the run is still reported.
const char* const kKinds[] = {"text-cut", "overlap", "outside", "too-small", "drift", "design"};

// An empty word between commas is kept: "96,,120" gives three words, and the empty one is refused
// by the caller's check. A comma at the very end adds no word.
std::vector<std::string> Split(const std::string& list) {
  std::vector<std::string> words;
  std::stringstream in(list);
  for (std::string word; std::getline(in, word, ',');) words.push_back(word);
  return words;
}

FormAudit Unaudited(const std::string& file, const std::string& error) {
  FormAudit audit;
  audit.file = file;
  audit.error = error;
  return audit;
}

// At most six digits reach stoi, so it cannot overflow, and signs, spaces and fractions are
// refused beforehand. A number outside the range is still stored in `into`, so a caller must not
// use it after false.
bool WholeNumber(const std::string& word, int low, int high, int& into) {
  if (word.empty() || word.size() > 6 || word.find_first_not_of("0123456789") != std::string::npos)
    return false;
  into = std::stoi(word);
  return into >= low && into <= high;
}

bool ParseSize(const std::string& word, AuditSize& size) {
  if (word == "design") return size.kind = AuditSize::Kind::Design, true;
  if (word == "max") return size.kind = AuditSize::Kind::Max, true;
  if (!word.empty() && word.back() == '%') {
    size.kind = AuditSize::Kind::Percent;
    // The percentage is kept in width and height stays 0: "150%" gives 150 and 0.
    return WholeNumber(word.substr(0, word.size() - 1), 10, 1000, size.width);
  }
  // Splits at the first x, so "1024x768" gives 1024 and 768, while in "100x200x300" the second
  // part is "200x300", which is not a number and is refused.
  const std::size_t x = word.find('x');
  size.kind = AuditSize::Kind::Pixels;
  return x != std::string::npos && WholeNumber(word.substr(0, x), 16, 32767, size.width) &&
         WholeNumber(word.substr(x + 1), 16, 32767, size.height);
}

// An empty result has two meanings, told apart by `done`: true after help or version was printed,
// false after an error was written to `err`.
std::optional<AuditOptions> ParseAuditArguments(const std::vector<std::string>& args, std::ostream& out,
                                                std::ostream& err, bool& done) {
  std::optional<CommandLine> line = ParseCommandLine(args, AuditOptionTable(), AuditHelp(), err);
  done = false;
  if (!line) return std::nullopt;
  if (line->help || line->version) {
    out << (line->help ? AuditHelp() : VersionLine());
    done = true;
    return std::nullopt;
  }
  AuditOptions o;
  // Every refusal goes through here, so one return statement both prints the message and yields
  // the empty result.
  auto bad = [&](const std::string& message) {
    err << "fitx: " << message << "\n";
    return std::nullopt;
  };
  o.native = line->Has("--native");
#if !defined(FITX_NATIVE)
  if (o.native) return bad("--native needs the Windows build");
#endif
#if !defined(FITX_FONT_FILES)
  if (!o.native)
    return bad(
        "the audit on the simulator needs the Linux build (text measured from font files); here use "
        "--native");
#endif
  o.paths = line->positional;
  if (o.paths.empty()) return bad("audit needs a form file or a folder");
  if (line->Has("--dpi")) {
    // A list given by the user replaces the default densities instead of adding to them.
    o.dpis.clear();
    for (const std::string& word : Split(line->Value("--dpi"))) {
      int dpi = 0;
      if (!WholeNumber(word, 24, 960, dpi))
        return bad("--dpi takes densities from 24 to 960, not '" + word + "'");
      o.dpis.push_back(dpi);
    }
  }
#if defined(FITX_NATIVE)
  // The real screen has the density its user set: the one density real windows can be audited at.
  if (o.native) {
    // Without --dpi the screen's own density is used. Each density must equal both axes, so a
    // screen that differs between them, say 96 by 120, is refused and named "96x120" in the
    // message.
    const auto [x, y] = RealScreenDpi();
    if (!line->Has("--dpi")) o.dpis = {y};
    for (int dpi : o.dpis)
      if (dpi != x || dpi != y)
        return bad("--native audits at the real screen's density, " +
                   (x == y ? std::to_string(y) : std::to_string(x) + "x" + std::to_string(y)) + " dpi, not " +
                   std::to_string(dpi));
  }
#endif
  // The default goes through the same parser as the user's words, so both follow the same rules.
  for (const std::string& word : Split(line->Value("--size", "design,75%,150%,max"))) {
    AuditSize size;
    if (!ParseSize(word, size)) return bad("--size takes design, N%, WxH or max, not '" + word + "'");
    o.sizes.push_back(size);
  }
  const std::string aware = line->Value("--monitor-aware", "both");
  if (aware == "off" || aware == "on")
    o.monitorAware = {aware == "on"};
  else if (aware != "both")
    return bad("--monitor-aware takes off, on or both, not '" + aware + "'");
  o.addComponent = !line->Has("--no-add");
  o.design = line->Has("--design");
  if (line->Has("--min-font-px") && !WholeNumber(line->Value("--min-font-px"), 1, 200, o.minFontPx))
    return bad("--min-font-px takes a whole number of pixels from 1 to 200");
  // Without the option failOn stays empty, which AuditCommand reads as every kind counting.
  if (line->Has("--fail-on"))
    for (const std::string& kind : Split(line->Value("--fail-on"))) {
      if (std::find(std::begin(kKinds), std::end(kKinds), kind) == std::end(kKinds))
        return bad(
            "--fail-on takes kinds of findings (text-cut, overlap, outside, too-small, drift, design), not "
            "'" +
            kind + "'");
      o.failOn.push_back(kind);
    }
  o.format = line->Value("--format", "text");
  if (o.format != "text" && o.format != "json" && o.format != "junit" && o.format != "sarif")
    return bad("--format takes text, json, junit or sarif, not '" + o.format + "'");
  o.htmlDir = line->Value("--html");
  if (line->Has("-j") && !WholeNumber(line->Value("-j"), 1, 256, o.jobs))
    return bad("-j takes a number of workers");
  // hardware_concurrency may return 0 when the number is unknown; the 1 keeps at least one worker.
  if (o.jobs == 0) o.jobs = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  // Real windows are audited by this process alone: the process has one backend, and forms shown
  // at once on one desktop would take each other's activation and place.
  if (o.native) o.jobs = 1;
  return o;
}

// The form files of the paths: a file as named, a folder's *.dfm files (any letter case), sorted.
std::vector<std::string> FormFiles(const std::vector<std::string>& paths, std::vector<FormAudit>& missing) {
  namespace fs = std::filesystem;
  std::vector<std::string> files;
  for (const std::string& path : paths) {
    std::error_code error;
    // Whatever is not a folder is passed on as a form, even a path that does not exist, so its
    // problem is left to the audit of that file.
    if (!fs::is_directory(path, error)) {
      files.push_back(path);
      continue;
    }
    std::vector<std::string> found;
    for (auto it = fs::recursive_directory_iterator(path, error);
         !error && it != fs::recursive_directory_iterator(); it.increment(error)) {
      std::string ext = it->path().extension().string();
      // tolower is undefined for negative values, which a plain char can hold, hence the unsigned
      // char.
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
      if (ext == ".dfm" && it->is_regular_file(error)) found.push_back(it->path().generic_string());
    }
    // An error ends the walk of this folder only; the forms found before it are still audited.
    if (error) missing.push_back(Unaudited(path, "cannot read the folder: " + error.message()));
    // Directory order is unspecified, so sorting keeps the reports the same from run to run. Only
    // the files within one folder are sorted; the paths keep the order in which they were given.
    std::sort(found.begin(), found.end());
    files.insert(files.end(), found.begin(), found.end());
  }
  return files;
}

#if !defined(_WIN32)
// Audits the files with `jobs` worker processes; `progress` is called after each form.
std::vector<FormAudit> AuditInWorkers(const std::vector<std::string>& files, const AuditOptions& options,
                                      std::size_t jobs,
                                      const std::function<void(const FormAudit&)>& progress) {
  std::vector<FormAudit> audits(files.size());
  struct Worker {
    pid_t pid;
    int fd;
    // Bytes received that do not yet form a whole record.
    std::string pending;
  };
  std::vector<Worker> workers;
  // A child inherits a copy of any text still in the buffers and could print it a second time.
  std::cout.flush();
  std::cerr.flush();
  for (std::size_t w = 0; w < jobs; ++w) {
    int fds[2];
    if (::pipe(fds) != 0) throw std::runtime_error("cannot start the audit's workers");
    const pid_t pid = ::fork();
    if (pid < 0) throw std::runtime_error("cannot start the audit's workers");
    if (pid == 0) {
      ::close(fds[0]);
      // The files are dealt out in turn, so no coordination is needed: with 3 workers and 8 files,
      // worker 1 takes 1, 4 and 7.
      for (std::size_t i = w; i < files.size(); i += jobs) {
        const std::string record = EncodeAudit(i, AuditForm(files[i], options));
        // A pipe may accept only part of a record, so the remainder is sent until all of it is
        // through.
        for (std::size_t done = 0; done < record.size();) {
          const ssize_t n = ::write(fds[1], record.data() + done, record.size() - done);
          // _exit skips the exit handlers and static destructors copied from the parent, which
          // must run only there.
          if (n <= 0) ::_exit(1);
          done += static_cast<std::size_t>(n);
        }
      }
      ::_exit(0);
    }
    ::close(fds[1]);
    // The parent's own write end is closed by this point; while it stayed open, the read below
    // would never see the end of the stream.
    workers.push_back({pid, fds[0], {}});
  }
  std::vector<bool> got(files.size(), false);
  // The pipes are emptied one worker after another. A later worker may block on a full pipe until
  // its turn, but workers never wait for each other, so this cannot deadlock.
  for (Worker& worker : workers) {
    char buffer[65536];
    for (ssize_t n; (n = ::read(worker.fd, buffer, sizeof buffer)) > 0;) {
      worker.pending.append(buffer, static_cast<std::size_t>(n));
      std::size_t index = 0;
      FormAudit audit;
      // One read may bring several records or just a piece of one, so decoding repeats until no
      // whole record is left and the remainder waits for the next read.
      while (DecodeAudit(worker.pending, index, audit)) {
        if (index < audits.size()) {
          got[index] = true;
          progress(audits[index] = std::move(audit));
        }
        // The old value was moved from; the next record starts from a fresh one.
        audit = FormAudit{};
      }
    }
    ::close(worker.fd);
    // The status is not examined, because a failed worker shows by the records it did not send;
    // waiting also keeps ended children from lingering as zombies.
    int status = 0;
    ::waitpid(worker.pid, &status, 0);
  }
  // A worker that died leaves its forms unaudited: they are reported, never silently dropped.
  for (std::size_t i = 0; i < files.size(); ++i)
    if (!got[i]) audits[i] = Unaudited(files[i], "the worker auditing it stopped");
  return audits;
}
#endif

// Audits the files, with -j worker processes where there are several (never on Windows, which has
// no fork, where only --native audits and does so alone); `progress` is called after each form.
std::vector<FormAudit> AuditAll(const std::vector<std::string>& files, const AuditOptions& options,
                                const std::function<void(const FormAudit&)>& progress) {
#if !defined(_WIN32)
  // Never more workers than files: 8 jobs and 3 files give 3. A single file, or none, is handled
  // without a fork.
  const std::size_t jobs = std::min<std::size_t>(static_cast<std::size_t>(options.jobs), files.size());
  if (jobs > 1) return AuditInWorkers(files, options, jobs, progress);
#endif
  std::vector<FormAudit> audits(files.size());
  // The result is stored first, and progress receives the stored one.
  for (std::size_t i = 0; i < files.size(); ++i) progress(audits[i] = AuditForm(files[i], options));
  return audits;
}

}  // namespace

std::span<const OptionEntry> AuditOptionTable() {
  // Static because the returned span only points at the entries. A null second field marks an
  // option that takes no value.
  static const OptionEntry table[] = {
      {"--dpi", "LIST", "densities, comma-separated (96,120,144,168,192)"},
      {"--size", "LIST", "sizes: design, N%, WxH, max (design,75%,150%,max; screen 1920x1080)"},
      {"--monitor-aware", "WHICH", "off, on or both (both)"},
      {"--no-add", nullptr, "audit only forms that carry a TFitscaler (else one is added)"},
      {"--min-font-px", "N", "a font below N pixels is too small (8)"},
      {"--design", nullptr, "also report the forms' own faults at their design density and size"},
      {"--fail-on", "KINDS", "kinds that make the status 1 (all): text-cut,overlap,outside,too-small,drift"},
      {"--format", "NAME", "text (default), json, junit or sarif"},
      {"--html", "DIR", "a report page with the pictures of the findings"},
      {"-j", "N", "forms audited at once, each by its own process (the number of cores)"},
      {"--native", nullptr, "on real windows, text measured by the system (Windows build)"},
  };
  return table;
}

std::string AuditHelp() {
  return "usage: fitx audit [OPTIONS] [--] PATH...\n"
         "Runs every form file PATH names (a folder: its *.dfm files, searched recursively) at\n"
         "each density and size, with MonitorAware off and on, and reports what scaling breaks:\n"
         "text cut, overlapping controls, controls outside their parent, text or controls too\n"
         "small, layouts that drift. Exit status: 0 no finding, 1 findings, 2 no form audited.\n"
         "With --native (Windows build) the forms run on real windows at the screen's density,\n"
         "one after another, their text measured by the real system, and each finding names the\n"
         "face it used; a design density the screen is not at runs on the simulator.\n" +
         OptionHelp(AuditOptionTable());
}

int AuditCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  bool done = false;
  std::optional<AuditOptions> options = ParseAuditArguments(args, out, err, done);
  // Help and version end with 0, wrong arguments with 2.
  if (!options) return done ? 0 : 2;
  try {
    std::vector<FormAudit> unreadable;
    const std::vector<std::string> files = FormFiles(options->paths, unreadable);
#if defined(_WIN32)
    const bool terminal = ::_isatty(2) != 0 && &err == &std::cerr;
#else
    // Both conditions are needed: a redirected standard error should not fill with carriage
    // returns, and neither should another stream that a caller passes as `err`.
    const bool terminal = ::isatty(STDERR_FILENO) != 0 && &err == &std::cerr;
#endif
    const auto start = std::chrono::steady_clock::now();
    std::size_t formsDone = 0, findings = 0;
    auto progress = [&](const FormAudit& audit) {
      ++formsDone;
      findings += audit.findings.size();
      if (!terminal) return;
      const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      // The carriage return writes over the previous line. No figure ever shrinks, so the new text
      // covers the old one completely.
      err << "\r" << formsDone << "/" << files.size() << " forms, " << findings << " findings, "
          << static_cast<int>(seconds) << " s" << std::flush;
    };
    std::vector<FormAudit> audits = AuditAll(files, *options, progress);
    // Ends the progress line, so that the first error message does not land on it.
    if (terminal && formsDone > 0) err << "\n";
    // Unreadable folders come first in the report and count as not audited in the status below.
    audits.insert(audits.begin(), unreadable.begin(), unreadable.end());
    for (const FormAudit& a : audits)
      if (!a.error.empty()) err << a.file << ": error: " << a.error << "\n";
    // Written before the report on `out`, so if this throws, that report does not appear and the
    // catch decides the status.
    if (!options->htmlDir.empty()) WriteAuditHtml(audits, *options, options->htmlDir, err);
    WriteAuditReport(audits, *options, out);
    // One audited form is enough to go on. An empty folder gives no audits at all, so any_of is
    // false and the status is 2.
    const bool anyAudited =
        std::any_of(audits.begin(), audits.end(), [](const FormAudit& a) { return a.error.empty(); });
    if (!anyAudited) return 2;
    // A finding of a kind that --fail-on leaves out is still reported but does not change the
    // status: with "overlap" alone, a run that finds only drift returns 0.
    for (const FormAudit& a : audits)
      for (const Finding& f : a.findings)
        if (options->failOn.empty() ||
            std::find(options->failOn.begin(), options->failOn.end(), f.kind) != options->failOn.end())
          return 1;
    return 0;
  } catch (const std::exception&) {
    // Reached, for example, when the HTML report cannot be written or a worker cannot be started.
    return ReportFailure(err);
  }
}

}  // namespace fitx

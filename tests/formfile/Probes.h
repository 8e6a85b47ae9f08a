// Small classes that form-file tests read and write: components that count their live
// instances, log Loaded and record the state their setters saw, a form class publishing
// fields and methods, a dump of a component tree through the published properties, and
// the fixture of the tests that use them.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "vcl/ExtCtrls.h"
#include "vcl/FormFile.h"
#include "vcl/Forms.h"
#include "win32/sim.h"

namespace fxtest {

using vcl::TClass;
using vcl::TClassInfo;
using vcl::TComponent;
using vcl::TObject;
using vcl::UnicodeString;

// Instances of the probe classes alive right now.
int& LiveProbes();
// Names of the components whose Loaded ran, in call order.
std::vector<std::string>& LoadedLog();
void RegisterProbeClasses();

// What a setter saw of its component's state.
struct SeenState {
  bool Assigned = false;
  bool Loading = false;
  bool Reading = false;
  bool Designing = false;
  void Record(const TComponent& c);
};

enum TProbeMode { pmOff, pmOn, pmAuto };

// A non-visual component with one property of every kind and an extra value "Extra"
// (written when not 0) declared through DefineProperties.
class TProbe : public TComponent {
 public:
  explicit TProbe(TComponent* owner);
  ~TProbe() override;
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  void DefineProperties(vcl::TFiler& filer) override;
  void Loaded() override;
  // Calls OnPing (a TNotifyEvent) with this component as the sender.
  void Ping();

  int Value = 0;  // refuses negative values with EInvalidOperation
  TProbeMode Mode = pmOff;
  unsigned Flags = 0;  // pfA, pfB, pfC
  UnicodeString Note;
  vcl::TMethod OnPing;
  int Extra = 0;
  int ExtraReads = 0;
  SeenState Seen;
  bool LoadingInLoaded = false;
  bool WritingSeen = false;  // csWriting when Extra was written
};

// A panel that counts itself, logs Loaded and records the state its "Level" setter saw.
class TProbePanel : public vcl::TPanel {
 public:
  explicit TProbePanel(TComponent* owner);
  ~TProbePanel() override;
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  void Loaded() override;

  int Level = 0;
  SeenState Seen;
};

// A form class of its own, as an application declares one: published fields Panel1 and
// Probe1, published methods ProbePing (TNotifyEvent) and FormResized (another type).
class TOrderForm : public vcl::TForm {
 public:
  TOrderForm();
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  void Loaded() override;

  void ProbePing(TObject* sender) { Pings.push_back(sender); }
  void FormResized(TObject*, double, double) {}

  vcl::TPanel* Panel1 = nullptr;
  TProbe* Probe1 = nullptr;
  std::vector<TObject*> Pings;
};

// One line per component (class, name, owner, parent) and per published property with
// its value, sub-objects expanded, owned components depth first: two trees with equal
// dumps are in the same state as far as the properties can tell.
std::string Dump(TComponent& root);

// A fresh simulator, the probe classes registered and the Loaded log empty; at the end,
// no probe may be left alive.
class ProbeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    win32::sim::Install();
    RegisterProbeClasses();
    LoadedLog().clear();
  }
  void TearDown() override { EXPECT_EQ(LiveProbes(), 0); }
};

// The reader's warnings as "file:line:column: message" lines, from a read in the mode given.
struct Warned {
  std::vector<std::string> lines;
  vcl::TReadOptions Options(bool lenient = true) {
    vcl::TReadOptions options;
    options.FileName = "Form.dfm";
    options.Lenient = lenient;
    options.Warning = [this](const std::string& file, int line, int column, const std::string& message) {
      lines.push_back(file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message);
    };
    return options;
  }
};

}  // namespace fxtest

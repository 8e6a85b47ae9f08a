// Forms, frames, the application object (exception handler) and the generic form that
// gives every component read from a file a published field of its name.
#pragma once

#include <exception>
#include <functional>
#include <map>

#include "vcl/Controls.h"

namespace vcl {

enum TFormBorderStyle : unsigned char {
  bsNone = 0,
  bsSingle = 1,
  bsSizeable = 2,
  bsDialog = 3,
  bsToolWindow = 4,
  bsSizeToolWin = 5
};
enum TWindowState : unsigned char { wsNormal = 0, wsMinimized = 1, wsMaximized = 2 };
enum TFormStyle : unsigned char { fsNormal = 0, fsMDIChild = 1, fsMDIForm = 2, fsStayOnTop = 3 };
// Where a form opens at its first showing: at its stored bounds, where the system puts new
// windows (position, size or both), or centred on its monitor, the desktop, or its owner.
enum TPosition : unsigned char {
  poDesigned,
  poDefault,
  poDefaultPosOnly,
  poDefaultSizeOnly,
  poScreenCenter,
  poDesktopCenter,
  poMainFormCenter,
  poOwnerFormCenter
};

class TScrollingWinControl : public TWinControl {
 public:
  using TWinControl::TWinControl;
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

// A scrolling box: a windowed control that holds others.
class TScrollBox : public TScrollingWinControl {
 public:
  explicit TScrollBox(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
  const char16_t* WindowClassName() const override { return u"FxScrollBox"; }
};

// A frame: a control that owns the components placed on it.
class TFrame : public TScrollingWinControl {
 public:
  explicit TFrame(TComponent* owner);
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }
};

// A top-level window. Without a window the client size is the outer size less the frame of
// the border style; with one, the window is the truth: its moves and size changes (from
// the user or the system) come back into Left/Top/Width/Height, and while it is visible
// into WindowState (a hidden window keeps the state the form is to be shown in).
class TForm : public TScrollingWinControl {
 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;
  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  TFormBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TFormBorderStyle value);
  TWindowState WindowState() const { return windowState_; }
  void SetWindowState(TWindowState value);
  TFormStyle FormStyle() const { return formStyle_; }
  void SetFormStyle(TFormStyle value) { formStyle_ = value; }
  // Kept as the file writes it (so a form is written back as read); applied once, when the
  // form is first shown, before anything that hears the showing places the form.
  TPosition Position() const;
  void SetPosition(TPosition value);
  // The screen density the form was designed at, and the height of its font's text there,
  // as a designer stores them (0: not given). A font given by its height in pixels
  // ("Font.Height") has its size in points worked out at this density once the form is read.
  int PixelsPerInch() const { return pixelsPerInch_; }
  void SetPixelsPerInch(int value);
  int TextHeight() const { return textHeight_; }
  void SetTextHeight(int value);

  // Outer bounds are the window rectangle; the client size follows the border style.
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientWidth(int value) override;
  void SetClientHeight(int value) override;

  // Shows the window (maximised when WindowState is wsMaximized) / hides it.
  void Show();
  void Hide();
  // While the form is being read, Visible is only stored; afterwards it shows or hides.
  void SetVisible(bool value) override;
  // Visible as the form file gave it (or a designer set it): showing or hiding the form
  // while it runs is no change to its file.
  bool DesignVisible() const { return designVisible_; }
  void Loaded() override;

  const char16_t* WindowClassName() const override { return u"FxForm"; }
  win32::DWORD WindowStyle() const override;
  win32::DWORD WindowExStyle() const override;

 protected:
  void CreateWnd() override;
  win32::LRESULT WndProc(win32::UINT msg, win32::WPARAM wParam, win32::LPARAM lParam) override;

 private:
  // The client area from (0, 0): the window's, or before it exists the outer size less the
  // frame its style gives.
  win32::RECT ClientArea() const;
  void SyncFromWindow();
  // Moves and sizes the hidden window as Position asks.
  void PlaceAtFirstShow();
  // The place Position gave is no change of the form's file.
  void KeepPlacementOutOfFile();
  bool shownOnce_ = false;
  TFormBorderStyle borderStyle_ = bsSizeable;
  TWindowState windowState_ = wsNormal;
  TFormStyle formStyle_ = fsNormal;
  // Works out the fonts given by height at the design density: the form's, then those of
  // the controls with fonts of their own.
  void ApplyDesignDensity(TComponent& scope);
  int pixelsPerInch_ = 0;
  int textHeight_ = 0;
  // Client size read from a file (-1: none): kept when the border style is read after it.
  int loadedClientWidth_ = -1;
  int loadedClientHeight_ = -1;
  bool designVisible_ = false;
};

// A form of any class read from a file: the reader adds a published field for every
// component it reads, so the file's root class need not exist in C++. Methods published
// at run time let the file's events be bound by name.
class TGenericForm : public TForm {
 public:
  explicit TGenericForm(TComponent* owner);
  // Destroys the window first: its last messages may still read the fields.
  ~TGenericForm() override;
  static const TClassInfo& StaticClassInfo();
  // TGenericForm itself, or once a method was added, a class of this form's own (a
  // descendant of TGenericForm, under the same name) that publishes those methods.
  TClass ClassType() const override;

  void AddField(const UnicodeString& name);
  void RemoveField(const UnicodeString& name);
  void* FieldAddress(const UnicodeString& name) override;
  // Publishes a method of this form: an event property whose TypeName equals typeName can
  // then be bound to it by name (letter case ignored), and is written back under it. code
  // is called with this form's most-derived object as its first argument: make it with
  // MethodCode<&C::M>() for C the form's own class, or pass a function taking that void*
  // first. The name of a method already added takes the new type and code. Refuses with
  // EComponentError a name that is not an identifier, or null code.
  void AddMethod(const std::string& name, const std::string& typeName, void* code);
  // The class name that the file gave the root ("TForm1").
  const std::string& FileClassName() const { return fileClassName_; }
  void SetFileClassName(std::string name) { fileClassName_ = std::move(name); }

 private:
  // Map nodes stay where they are: a field's address holds for the field's life.
  std::map<UnicodeString, TComponent*> fields_;
  std::string fileClassName_ = "TForm";
  TClassInfo ownClass_;
};

// The application object: exceptions caught at a window procedure's boundary go to
// HandleException, which calls OnException when set, else writes the message to stderr.
class TApplication {
 public:
  std::function<void(const std::exception_ptr&)> OnException;
  void HandleException(const std::exception_ptr& error);
};
TApplication& Application();

}  // namespace vcl

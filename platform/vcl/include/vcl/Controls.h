// Controls: visual parent separate from owner, bounds with one setter each, text, and the
// font with its ParentFont rules; windowed controls own a window of the Win32 subset.
#pragma once

#include <memory>
#include <new>
#include <vector>

#include "vcl/Classes.h"
#include "vcl/Graphics.h"
#include "win32/win32.h"

namespace vcl {

class TWinControl;

// Where a control sits in its parent: alNone keeps its bounds; the others fill an edge or
// the rest of the parent's client area, whatever bounds the control is given.
enum TAlign : unsigned char { alNone, alTop, alBottom, alLeft, alRight, alClient };
// The parent edges a control keeps its distance to when its parent's client area changes
// (both edges of an axis: it stretches; neither: it keeps its share of the change's half).
// Whatever sets the control's bounds afterwards (a resize pass) places it anew.
enum TAnchorKind : unsigned { akLeft, akTop, akRight, akBottom };
using TAnchors = unsigned;  // bit (1 << TAnchorKind)
constexpr TAnchors kDefaultAnchors = (1u << akLeft) | (1u << akTop);

// A control lives on its Parent (visual) and belongs to its Owner (freeing); the two may
// differ. Every control is heap-allocated when it has an owner or a parent, as either
// frees it.
class TControl : public TComponent {
 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  TWinControl* Parent() const { return parent_; }
  virtual void SetParent(TWinControl* parent);

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);
  virtual int ClientWidth() const { return width_; }
  virtual int ClientHeight() const { return height_; }
  virtual void SetClientWidth(int value) { SetWidth(value); }
  virtual void SetClientHeight(int value) { SetHeight(value); }

  bool Visible() const { return visible_; }
  virtual void SetVisible(bool value);

  // Setting an alignment, or the bounds, visibility or parent of an aligned control, has
  // the parent re-align its children.
  TAlign Align() const { return align_; }
  void SetAlign(TAlign value);
  TAnchors Anchors() const { return anchors_; }
  void SetAnchors(TAnchors value);
  // Follows the anchors for the parent's present client size (the parent calls it).
  void ApplyAnchors();

  // Size limits (0: none), from the file's Constraints; every size given is held to them.
  struct TSizeConstraints {
    int MinWidth = 0;
    int MinHeight = 0;
    int MaxWidth = 0;
    int MaxHeight = 0;
  };
  const TSizeConstraints& Constraints() const { return constraints_; }
  void SetConstraints(const TSizeConstraints& value);
  // Takes the Constraints that the file gave, then holds the bounds to them.
  void Loaded() override;

  // The control's text; published as Caption or Text depending on the class.
  const UnicodeString& GetText() const { return text_; }
  virtual void SetText(const UnicodeString& text);

  // Every control has a font; only classes that publish "Font" expose it by name.
  TFont* Font() const { return font_.get(); }
  void SetFont(const TFont& font) { font_->Assign(font); }
  bool ParentFont() const { return parentFont_; }
  // True takes the parent's font at once; a change of the font itself sets it False.
  void SetParentFont(bool value);
  // Called by the parent when its font changed: a ParentFont child follows.
  void ParentFontChanged();

 protected:
  // Bounds changed (from a setter or from the window); windowed controls move their window.
  // Graphic controls (no window) have their parent redraw them.
  virtual void BoundsChanged();
  virtual void FontChanged();
  // Updates the stored bounds without moving anything (used when the window moved itself).
  void UpdateBounds(int left, int top, int width, int height);
  // A change that shows: a control drawn by its parent has the parent's window paint
  // again; a windowed control paints itself, so it overrides this with nothing.
  virtual void RedrawOnParent();

 private:
  void OwnFontChanged();
  // The parent re-aligns when this control takes part in its alignment.
  void AlignmentChanged();
  // Whether realigning its parent has anything to do for this control: it is aligned, or
  // anchored otherwise than to the left and top.
  bool Arranged() const { return align_ != alNone || anchors_ != kDefaultAnchors; }
  // Tells the parent that Arranged() changed from `was`.
  void ArrangementChanged(bool was);
  // This control's slot in its parent's list of controls, which the parent keeps.
  friend class TWinControl;
  std::size_t parentSlot_ = 0;
  // The bounds last given and the parent's client size then, which anchors measure from;
  // kept only for a control with other anchors than the default.
  struct TAnchorBase {
    int ParentWidth = -1;  // -1: none yet
    int ParentHeight = -1;
    win32::RECT Bounds{};
  };
  void NoteAnchorBase();
  TAnchorBase anchorBase_;
  TSizeConstraints constraints_;
  UnicodeString text_;
  std::unique_ptr<TFont> font_;
  // What a pass and a layout batch's close read of every control sits last, next to what
  // TWinControl's first members hold of it: a sweep over many controls then reads one or two
  // cache lines of each instead of four.
  TAnchors anchors_ = kDefaultAnchors;
  TAlign align_ = alNone;
  bool visible_ = true;
  bool anchoring_ = false;
  bool parentFont_ = true;
  bool takingParentFont_ = false;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
};

namespace detail {
struct TLayoutState;
}

// A control with a window of its own. Like its model, it frees its child controls when it
// is freed (whoever owns them), after destroying its window.
//
// The window's last messages (WM_DESTROY, WM_NCDESTROY) may reach a window procedure that
// someone else put in front of the control's, and that one may read the object's own
// members. So the window goes while the whole object still exists: delete destroys it
// before any destructor runs. An object that ends otherwise (on the stack, as a member)
// loses it in the first destructor that destroys it: TGenericForm's does, else ~TForm or
// ~TWinControl, when the members of the classes derived from them are already gone.
class TWinControl : public TControl {
 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;
  // Marks the control as being destroyed, destroys its window, then runs the destructors
  // of the whole object and frees it.
  static void operator delete(TWinControl* control, std::destroying_delete_t);
  // The global allocation and release, declared beside the destroying delete so that the
  // compiler sees them as one family (GCC otherwise takes that delete for a release that does
  // not match the global new). The plain delete frees the memory when a constructor throws.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory);

  static const TClassInfo& StaticClassInfo();
  TClass ClassType() const override { return &StaticClassInfo(); }

  // The window, created on first use (with the parent's window first).
  win32::HWND Handle();
  bool HandleAllocated() const { return handle_ != nullptr; }
  void DestroyHandle();

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const { return controls_.at(static_cast<std::size_t>(index)); }

  // Places the visible aligned children in the area AlignRect gives: alTop ones from the
  // top down (in order of their Top), then alBottom ones from the bottom up (lowest bottom
  // first), alLeft ones from the left, alRight ones from the right, and alClient ones over
  // what is left. Runs whenever this control's bounds change and whenever an aligned
  // child's bounds, visibility or parent change; not while the control is being read
  // (the form aligns the whole tree once it is loaded) or destroyed.
  void Realign();
  // Realign on this control and every windowed control inside it, parents first, even
  // while they are still loading.
  void RealignTree();

  void SetText(const UnicodeString& text) override;
  // A new parent with a window gives this control its window at once.
  void SetParent(TWinControl* parent) override;
  void SetVisible(bool value) override;

  // Window class and style for CreateWindowExW.
  virtual const char16_t* WindowClassName() const { return u"FxControl"; }
  virtual win32::DWORD WindowStyle() const;
  virtual win32::DWORD WindowExStyle() const { return 0; }

 protected:
  friend class TControl;
  friend struct detail::TLayoutState;
  friend class TLayoutBatch;
  void InsertControl(TControl* control);
  void RemoveControl(TControl* control);
  void BoundsChanged() override;
  void FontChanged() override;
  void RedrawOnParent() override {}
  // The area that aligned children share: the client area, less what the control draws
  // around it (a group box's caption, a page control's tabs).
  virtual win32::RECT AlignRect() const;
  // Creates the window (the parent's first); a control without a parent has none.
  virtual void CreateWnd();
  // Creates this control's window inside parentWnd (null: top-level), then the windows of
  // its windowed children.
  void CreateHandleIn(win32::HWND parentWnd);
  // The model's own window procedure for this control; forms keep bounds and client
  // size in step with WM_SIZE/WM_MOVE. Never lets an exception out.
  virtual win32::LRESULT WndProc(win32::UINT msg, win32::WPARAM wParam, win32::LPARAM lParam);
  // Draws the control's own look (a frame and its text; forms draw neither) and its graphic
  // children on the window's device context.
  virtual void Paint(win32::HDC dc);
  // The alignment a parent asked TLayoutBatch::DeferRealign to hold, run by the batch's close.
  virtual void RealignDeferred();
  static win32::LRESULT FX_WINAPI StaticWndProc(win32::HWND hwnd, win32::UINT msg, win32::WPARAM wParam,
                                                win32::LPARAM lParam);

 private:
  // What an open layout batch holds for this control (detail::TLayoutState's bits) and, while
  // a closing batch sorts the windows it moves by parent, this parent's group. First, right
  // after TControl's bounds and parent, with the window and its font: what a batch's close reads
  // of every control it moves.
  unsigned char layoutPending_ = 0;
  bool aligning_ = false;
  int layoutGroup_ = -1;

 protected:
  win32::HWND handle_ = nullptr;

 private:
  win32::HFONT fontHandle_ = nullptr;
  // The layout batch open on this control, if any.
  detail::TLayoutState* layout_ = nullptr;
  // Gives the window an HFONT made from Font() (WM_SETFONT, redrawing or not), then deletes the
  // one it had.
  void ApplyFont(bool redraw = true);
  // Deletes the window's font once the window is gone.
  void ReleaseFont();
  void AlignControls();
  // Moves the children with anchors other than the default as their anchors ask.
  void AnchorControls();
  // Not while aligning already, nor while the control is read or destroyed.
  bool MayAlign() const;
  // Ask the processor for what one sweep of a layout batch's close reads of this control, some
  // controls before the sweep reaches it: over a large form each control has long left the
  // caches by then, and a sweep that asks for more than it reads waits for what it did not need.
  // Realigning: its class's table, its state and what it counts of its children.
  void PrefetchRealign() const;
  // Moving its window: its bounds, window and pending bits.
  void PrefetchMove() const;
  // Giving its window its font: its window, pending bits and font handle, and its class's table
  // (the window procedure's message goes to it); then, once those have arrived, its font.
  void PrefetchFont() const;
  void PrefetchFontObject() const;
  detail::TOrderedSlots<TControl> controls_{&TControl::parentSlot_};
  // How many of controls_ are Arranged(): a parent of many controls with none realigns without
  // reading any of them.
  std::size_t arrangedChildren_ = 0;
};

}  // namespace vcl

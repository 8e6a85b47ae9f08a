// Layout batches: controls record their window moves, fonts and redraws while one is open on
// their form, and the outermost batch's close makes them, each window moved once.
#include "vcl/LayoutBatch.h"

#include <algorithm>
#include <exception>
#include <memory>

#include "LayoutState.h"
#include "vcl/Forms.h"

namespace vcl {

namespace {

// Asks the processor for the cache line at `at`; only the caches see it.
void Ask(const void* at) {
#if defined(__GNUC__)
  __builtin_prefetch(at);
#else
  (void)at;
#endif
}

}  // namespace

void TWinControl::PrefetchRealign() const {
  Ask(this);
  Ask(&ComponentState());
  Ask(&aligning_);
  Ask(&arrangedChildren_);
}

void TWinControl::PrefetchMove() const {
  Ask(&parent_);
  Ask(&layout_);
}

void TWinControl::PrefetchFont() const {
  Ask(this);
  Ask(&font_);
  Ask(&layout_);
}

void TWinControl::PrefetchFontObject() const {
  Ask(Font());
}

namespace detail {

namespace {

std::vector<std::unique_ptr<TLayoutState>>& SpareStates() {
  static std::vector<std::unique_ptr<TLayoutState>> spare;
  return spare;
}

}  // namespace

TLayoutState* TLayoutState::Take(TWinControl* root) {
  std::vector<std::unique_ptr<TLayoutState>>& spare = SpareStates();
  TLayoutState* state = nullptr;
  if (spare.empty()) {
    state = new TLayoutState;
  } else {
    state = spare.back().release();
    spare.pop_back();
  }
  state->root = root;
  state->redraw = false;
  state->controls.clear();
  state->realign.clear();
  return state;
}

void TLayoutState::Spare(TLayoutState* state) {
  SpareStates().emplace_back(state);
}

std::vector<TLayoutState*>& TLayoutState::Open() {
  static std::vector<TLayoutState*> open;
  return open;
}

TLayoutState* TLayoutState::Of(const TWinControl* start) {
  if (Open().empty()) return nullptr;
  for (const TWinControl* p = start; p != nullptr; p = p->Parent())
    if (p->layout_ != nullptr) return p->layout_;
  return nullptr;
}

bool TLayoutState::Hold(TWinControl& control, unsigned char what) {
  TLayoutState* s = Of(what == kMove ? control.Parent() : &control);
  if (s == nullptr) return false;
  unsigned char& pending = control.layoutPending_;
  if (what == kRealign) {
    if ((pending & kRealign) == 0) s->realign.push_back(&control);
  } else if ((pending & kListed) == 0) {
    s->controls.push_back(&control);
    pending |= kListed;
  }
  pending |= what;
  return true;
}

void TLayoutState::Forget(TWinControl& control) {
  for (TLayoutState* s : Open()) {
    std::replace(s->controls.begin(), s->controls.end(), &control, static_cast<TWinControl*>(nullptr));
    std::replace(s->realign.begin(), s->realign.end(), &control, static_cast<TWinControl*>(nullptr));
    if (s->root == &control) s->root = nullptr;
  }
  control.layoutPending_ = 0;
  control.layout_ = nullptr;
}

TWinControl* TLayoutState::At(const std::vector<TWinControl*>& list, std::size_t i) {
  return i < list.size() ? list[i] : nullptr;
}

void TLayoutState::PrefetchBitsAt(const std::vector<TWinControl*>& list, std::size_t i) {
  if (TWinControl* c = At(list, i)) Ask(&c->layoutPending_);
}

void TLayoutState::RunRealigns() {
  // Work may record more work: the list can grow while it is walked.
  for (std::size_t i = 0; i < realign.size(); ++i) {
    if (TWinControl* next = At(realign, i + kPrefetchAhead)) next->PrefetchRealign();
    if (realign[i] == nullptr) continue;
    try {
      realign[i]->RealignDeferred();
    } catch (...) {
      Application().HandleException(std::current_exception());
    }
    // The bit goes only now: the parent's own work asking again does not run it twice.
    if (realign[i] != nullptr) realign[i]->layoutPending_ &= static_cast<unsigned char>(~kRealign);
  }
}

void TLayoutState::MoveWindows() {
  const auto moving = [this](std::size_t i) -> TWinControl* {
    TWinControl* c = controls[i];
    if (c == nullptr || (c->layoutPending_ & kMove) == 0 || c->handle_ == nullptr || c->Parent() == nullptr)
      return nullptr;
    return c;
  };
  // The system takes only windows of one parent in a batch: one batch per parent, in the order
  // each parent was first met. Sorted by counting, with each parent holding its group's number
  // meanwhile. Controls are named by their position in `controls`, which is where a control
  // freed by a message of an earlier batch shows as null.
  tagged_.clear();
  groupStart_.clear();
  groupParent_.clear();
  for (std::size_t i = 0; i < controls.size(); ++i) {
    PrefetchBitsAt(controls, i + kSweepAhead);
    TWinControl* c = moving(i);
    if (c == nullptr) continue;
    int& group = c->Parent()->layoutGroup_;
    if (group < 0) {
      group = static_cast<int>(groupStart_.size());
      groupStart_.push_back(0);
      groupParent_.push_back(c->Parent());
    }
    ++groupStart_[static_cast<std::size_t>(group)];
    tagged_.emplace_back(group, i);
  }
  for (TWinControl* parent : groupParent_) parent->layoutGroup_ = -1;
  std::size_t end = 0;
  for (std::size_t& start : groupStart_) start = end += start;
  order_.resize(tagged_.size());
  for (auto it = tagged_.rbegin(); it != tagged_.rend(); ++it)
    order_[--groupStart_[static_cast<std::size_t>(it->first)]] = it->second;

  constexpr win32::UINT flags = win32::SWP_NOZORDER | win32::SWP_NOACTIVATE | win32::SWP_NOREDRAW;
  for (std::size_t g = 0; g < groupStart_.size(); ++g) {
    const std::size_t first = groupStart_[g];
    const std::size_t last = g + 1 < groupStart_.size() ? groupStart_[g + 1] : order_.size();
    win32::HDWP batch = win32::BeginDeferWindowPos(static_cast<int>(last - first));
    for (std::size_t k = first; k < last && batch != nullptr; ++k) {
      if (k + kPrefetchAhead < last)
        if (TWinControl* next = At(controls, order_[k + kPrefetchAhead])) next->PrefetchMove();
      if (TWinControl* c = moving(order_[k]))
        batch = win32::DeferWindowPos(batch, c->handle_, nullptr, c->Left(), c->Top(), c->Width(),
                                      c->Height(), flags);
    }
    // A batch carried out leaves the move bits to the close's last step: no one reads them
    // between here and there (a group's controls are in no other group, and setters that
    // messages call record nothing in this batch, which is closed).
    if (batch != nullptr && win32::EndDeferWindowPos(batch) != win32::FALSE) continue;
    for (std::size_t k = first; k < last; ++k) {
      TWinControl* c = moving(order_[k]);
      if (c == nullptr) continue;
      c->layoutPending_ &= static_cast<unsigned char>(~kMove);
      // A refused batch moves nothing: the windows go one by one.
      win32::SetWindowPos(c->handle_, nullptr, c->Left(), c->Top(), c->Width(), c->Height(), flags);
    }
  }
}

void TLayoutState::Close() {
  RunRealigns();
  // Closed from here on: what the messages of the moves and fonts change acts at once. The state
  // stays listed as open until the end, so that a control freed meanwhile is still left out.
  if (root != nullptr) root->layout_ = nullptr;
  const bool changed = redraw || std::any_of(controls.begin(), controls.end(), [](const TWinControl* c) {
                         return c != nullptr && (c->layoutPending_ & (kMove | kFont)) != 0;
                       });
  // The close runs in a destructor: a system call that throws (a simulated system out of memory)
  // goes to the application's handler as at a window procedure's boundary, and the batch still
  // closes, its windows left where they got to.
  try {
    MoveWindows();
    for (std::size_t i = 0; i < controls.size(); ++i) {
      if (TWinControl* next = At(controls, i + 2 * kPrefetchAhead)) next->PrefetchFont();
      if (TWinControl* next = At(controls, i + kPrefetchAhead)) next->PrefetchFontObject();
      TWinControl* c = controls[i];
      if (c == nullptr || (c->layoutPending_ & kFont) == 0) continue;
      c->layoutPending_ &= static_cast<unsigned char>(~kFont);
      if (c->handle_ != nullptr) c->ApplyFont(false);
    }
    if (changed && root != nullptr && root->handle_ != nullptr)
      win32::RedrawWindow(root->handle_, nullptr, nullptr,
                          win32::RDW_INVALIDATE | win32::RDW_ERASE | win32::RDW_ALLCHILDREN);
  } catch (...) {
    Application().HandleException(std::current_exception());
  }
  for (std::size_t i = 0; i < controls.size(); ++i) {
    PrefetchBitsAt(controls, i + kSweepAhead);
    if (controls[i] != nullptr) controls[i]->layoutPending_ &= static_cast<unsigned char>(kRealign);
  }
  std::vector<TLayoutState*>& open = Open();
  open.erase(std::remove(open.begin(), open.end(), this), open.end());
}

}  // namespace detail

TLayoutBatch::TLayoutBatch(TWinControl* root) {
  if (root == nullptr) return;
  state_ = detail::TLayoutState::Of(root);
  if (state_ != nullptr) return;
  state_ = detail::TLayoutState::Take(root);
  root->layout_ = state_;
  detail::TLayoutState::Open().push_back(state_);
  outermost_ = true;
}

TLayoutBatch::~TLayoutBatch() {
  if (!outermost_) return;
  state_->Close();
  detail::TLayoutState::Spare(state_);
}

bool TLayoutBatch::DeferRealign(TWinControl& parent) {
  return detail::TLayoutState::Hold(parent, detail::TLayoutState::kRealign);
}

}  // namespace vcl

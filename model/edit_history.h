// The plugin after each change the user made, for undo and redo.
#pragma once

#include <cstddef>
#include <deque>
#include <memory>
#include <utility>
#include <vector>

#include "model/repo_item.h"

namespace pw {

// The items of one state; a state shares every item a step left unchanged with the state
// before it, so that many small changes to a large plugin keep little more than one copy.
using SharedItems = std::vector<std::shared_ptr<const TRepo>>;

// Shares the items of now that stand unchanged at the start and at the end of before (a step
// adds, replaces, removes or exchanges items in one place), copying only those in between.
SharedItems ShareUnchanged(const SharedItems& before, const std::vector<TRepo>& now);
std::vector<TRepo> Unshared(const SharedItems& items);
bool SameItems(const SharedItems& held, const std::vector<TRepo>& items);

// Fields: whatever else a state restores (the editor's fields), copied whole.
template <class Fields>
class EditHistory {
 public:
  struct State {
    SharedItems items;
    Fields fields;
  };

  // The steps kept for undo; the oldest is forgotten beyond them.
  explicit EditHistory(size_t steps) : steps_(steps) {}

  // Forgets every step: state is the one that nothing undoes.
  void Start(const std::vector<TRepo>& items, Fields fields) {
    states_.clear();
    states_.push_back({ShareUnchanged({}, items), std::move(fields)});
    current_ = 0;
  }

  // The state after a change; the steps undone before it can no longer be redone.
  void Record(const std::vector<TRepo>& items, Fields fields) {
    State next{ShareUnchanged(states_[current_].items, items), std::move(fields)};
    states_.erase(states_.begin() + static_cast<std::ptrdiff_t>(current_) + 1, states_.end());
    states_.push_back(std::move(next));
    if (states_.size() > steps_ + 1)
      states_.pop_front();
    current_ = states_.size() - 1;
  }

  bool CanUndo() const { return current_ > 0; }
  bool CanRedo() const { return current_ + 1 < states_.size(); }

  // The state to show after an undo or a redo; call only when it can.
  const State& Undo() { return states_[--current_]; }
  const State& Redo() { return states_[++current_]; }
  const State& Current() const { return states_[current_]; }

 private:
  size_t steps_;
  std::deque<State> states_;
  size_t current_ = 0;
};

}  // namespace pw

// Undo and redo: a bounded history of snapshots. The owner records the state
// before each change; Undo hands back the state before the last change and
// keeps the current one for Redo.
#pragma once
#include <cstddef>
#include <deque>
#include <optional>
#include <utility>

namespace kurvelon {

template <class State>
class History {
public:
    explicit History(std::size_t depth = 30) : depth_(depth) {}

    // The state before a change; a new change forgets what could be redone.
    void Record(State before) {
        undo_.push_back(std::move(before));
        if (undo_.size() > depth_) undo_.pop_front();
        redo_.clear();
    }
    std::optional<State> Undo(State current) { return Step(undo_, redo_, std::move(current)); }
    std::optional<State> Redo(State current) { return Step(redo_, undo_, std::move(current)); }
    bool CanUndo() const { return !undo_.empty(); }
    bool CanRedo() const { return !redo_.empty(); }

private:
    std::optional<State> Step(std::deque<State>& from, std::deque<State>& to, State current) {
        if (from.empty()) return std::nullopt;
        State s = std::move(from.back());
        from.pop_back();
        to.push_back(std::move(current));
        if (to.size() > depth_) to.pop_front();
        return s;
    }

    std::size_t depth_;
    std::deque<State> undo_, redo_;
};

}  // namespace kurvelon

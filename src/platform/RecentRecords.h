#pragma once
// Records that only a reader (the headless driver's dump) empties, kept to the most recent ones:
// a window session, which never reads them, holds at most `Capacity` however long it plays.
#include <cstddef>
#include <deque>
#include <utility>
#include <vector>

namespace platform {

template <class T, std::size_t Capacity = 1000>
class RecentRecords {
  public:
    static constexpr std::size_t kCapacity = Capacity;

    // Past the capacity the oldest record goes.
    void push(T record) {
        if (records_.size() == Capacity) records_.pop_front();
        records_.push_back(std::move(record));
    }
    // The records since the last take, oldest first; afterwards none are kept.
    std::vector<T> take() {
        std::vector<T> out(std::make_move_iterator(records_.begin()),
                           std::make_move_iterator(records_.end()));
        records_.clear();
        return out;
    }
    // The records since the last take, left in place.
    std::vector<T> peek() const { return {records_.begin(), records_.end()}; }
    std::size_t size() const { return records_.size(); }

  private:
    std::deque<T> records_;
};

}  // namespace platform

// Item sharing between the states of the edit history.
#include "model/edit_history.h"

#include <algorithm>

namespace pw {

// head counts the equal items from the start and tail those from the end, with tail capped at most
// - head so no item is counted twice: before A B and now A give head 1, tail 0. Before A B C D and
// now A X C D give head 1, tail 2, so only X gets a new copy.
SharedItems ShareUnchanged(const SharedItems& before, const std::vector<TRepo>& now) {
  const size_t most = std::min(before.size(), now.size());
  size_t head = 0;
  while (head < most && *before[head] == now[head])
    ++head;
  size_t tail = 0;
  while (tail < most - head && *before[before.size() - 1 - tail] == now[now.size() - 1 - tail])
    ++tail;
  // The front and back reuse before's pointers; only the middle is allocated anew.
  SharedItems shared(before.begin(), before.begin() + static_cast<std::ptrdiff_t>(head));
  shared.reserve(now.size());
  for (size_t i = head; i < now.size() - tail; ++i)
    shared.push_back(std::make_shared<const TRepo>(now[i]));
  shared.insert(shared.end(), before.end() - static_cast<std::ptrdiff_t>(tail), before.end());
  return shared;
}

std::vector<TRepo> Unshared(const SharedItems& items) {
  std::vector<TRepo> copies;
  copies.reserve(items.size());
  for (const auto& item : items)
    copies.push_back(*item);
  return copies;
}

bool SameItems(const SharedItems& held, const std::vector<TRepo>& items) {
  // The four-iterator form returns false when the lengths differ.
  return std::equal(held.begin(), held.end(), items.begin(), items.end(),
                    [](const auto& a, const TRepo& b) { return *a == b; });
}

}  // namespace pw

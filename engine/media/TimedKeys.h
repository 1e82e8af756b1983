#pragma once

#include <algorithm>
#include <utility>
#include <vector>

namespace engine {

// Helpers for lists of keys with a `time`, kept in time order: curves and
// gradients.
// Keys mostly come in order, and the sort (which takes a buffer) is then left out.
template <class Key>
void SortByTime(std::vector<Key>& keys) {
  auto byTime = [](const Key& a, const Key& b) { return a.time < b.time; };
  if (!std::is_sorted(keys.begin(), keys.end(), byTime)) std::stable_sort(keys.begin(), keys.end(), byTime);
}

// The keys either side of `time` and how far it lies between them (0..1);
// outside the keys, the end key twice. `keys` must not be empty.
template <class Key>
std::pair<std::pair<const Key*, const Key*>, float> Bracket(const std::vector<Key>& keys, float time) {
  if (time <= keys.front().time) return {{&keys.front(), &keys.front()}, 0.0f};
  if (time >= keys.back().time) return {{&keys.back(), &keys.back()}, 0.0f};
  auto after = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& key) { return t < key.time; });
  const Key& a = *(after - 1);
  const Key& b = *after;
  return {{&a, &b}, (time - a.time) / (b.time - a.time)};
}

}  // namespace engine

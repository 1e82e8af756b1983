/*
 * Keeps a doubly linked list and a count for each layer, indexed by the place of the layer's bit.
 * Remove finds the list through layerBit, so that must not change between Add and Remove.
 */
#include "engine/physics/LayerRoster.h"

namespace engine {

void LayerRoster::Add(FixtureLink& link) {
  if (link.layerBit == 0) return;  // a layer out of range, which no mask asks for
  const size_t layer = Place(link.layerBit);
  link.rosterPrev = nullptr;
  link.rosterNext = heads_[layer];
  if (link.rosterNext) link.rosterNext->rosterPrev = &link;
  heads_[layer] = &link;
  ++counts_[layer];
}

void LayerRoster::Remove(FixtureLink& link) {
  if (link.layerBit == 0) return;
  const size_t layer = Place(link.layerBit);
  (link.rosterPrev ? link.rosterPrev->rosterNext : heads_[layer]) = link.rosterNext;
  if (link.rosterNext) link.rosterNext->rosterPrev = link.rosterPrev;
  link.rosterPrev = link.rosterNext = nullptr;
  --counts_[layer];
}

size_t LayerRoster::CountUpTo(uint32_t mask, size_t limit) const {
  size_t count = 0;
  // Each turn clears the lowest set bit: mask 0b1010 counts layer 1, then layer 3.
  for (uint32_t left = mask; left != 0 && count <= limit; left &= left - 1) count += counts_[Place(left)];
  return count;
}

}  // namespace engine

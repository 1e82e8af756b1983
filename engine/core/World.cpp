/*
 * Runs the life of game objects and their components, from creation or copying through frame calls
 * to destruction and reuse. Loads nest: while one is open, objects that become active are queued,
 * and the outermost EndLoad wakes them in creation order. Waking puts a component into the call
 * lists that Frame walks, sorted by a number handed out at creation; sleeping takes it out.
 * Destroy only marks and queues; FlushDestroyed makes the last calls, then deletes the objects or
 * hands unchanged copies to the pool, from which Instantiate renews them.
 */
#include "engine/core/World.h"

#include <utility>

#include <algorithm>
#include <cassert>
#include <stdexcept>

#include "engine/core/Random.h"

namespace engine {

// An object and all below it, depth first, in one of the world's kept lists.
class World::SubtreeWalk {
 public:
  // Walks may nest, since a callback during one can destroy or switch another object: each depth
  // has its own list. The lists are held by pointer, so adding one for a deeper walk leaves those
  // in use where they are. The parts are gathered up front, so children added or moved during the
  // walk do not disturb it.
  SubtreeWalk(World& world, GameObject& root) : world_(world) {
    if (world.subtreeDepth_ == world.subtrees_.size()) {
      world.subtrees_.push_back(std::make_unique<std::vector<GameObject*>>());
    }
    parts_ = world.subtrees_[world.subtreeDepth_++].get();
    parts_->clear();
    world.CollectSubtree(root, *parts_);
  }
  ~SubtreeWalk() { --world_.subtreeDepth_; }
  SubtreeWalk(const SubtreeWalk&) = delete;
  SubtreeWalk& operator=(const SubtreeWalk&) = delete;
  auto begin() const { return parts_->begin(); }
  auto end() const { return parts_->end(); }

 private:
  World& world_;
  std::vector<GameObject*>* parts_;
};

namespace {

// The worlds alive, oldest first: when the current one ends, the newest of
// the others takes over.
std::vector<World*>& LiveWorlds() {
  static std::vector<World*> worlds;
  return worlds;
}

// Points every Ref of a copied component that targets a part of the original
// tree at the matching part of the copy.
class RefRemapper final : public FieldWalker {
 public:
  // `copies`: each part of the original with its copy, sorted by the original.
  explicit RefRemapper(const std::vector<std::pair<const Object*, Object*>>& copies) : copies_(copies) {}
  void VisitRef(const char*, RefAccess& ref) override {
    const Object* target = ref.Target();
    // Binary search, so the pairs must be sorted with the same std::less order. A null target or
    // one outside the copied tree has no entry and is left as it is.
    auto it = std::lower_bound(copies_.begin(), copies_.end(), target,
                               [](const auto& entry, const Object* key) { return std::less<>{}(entry.first, key); });
    if (it != copies_.end() && it->first == target) ref.Assign(it->second);
  }

 private:
  const std::vector<std::pair<const Object*, Object*>>& copies_;
};

}  // namespace

World::World() : objectRegistry_(++worldsMade_) {
  LiveWorlds().push_back(this);
  current_ = this;
  Random::InitState(0);
}

World::~World() {
  // Null when this world was the current one; the newest world left then takes over. Otherwise the
  // world that was current comes back.
  World* const resume = current_ == this ? nullptr : current_;
  current_ = this;  // the objects' last calls reach this world
  tearingDown_ = true;
  std::vector<GameObject*> roots;
  for (auto& object : objects_) {
    if (!object->transform_->Parent()) roots.push_back(object.get());
  }
  for (GameObject* root : roots) DestroyNow(*root);
  // DestroyNow retires no copies while tearing down, so the objects are freed here. Subsystems go
  // after the objects and templates, so they are still there during those objects' last calls.
  objects_.Clear();
  pool_.Clear();
  prototypes_.clear();
  subsystems_.clear();
  std::erase(LiveWorlds(), this);
  current_ = resume ? resume : LiveWorlds().empty() ? nullptr : LiveWorlds().back();
}

Registry& CurrentRegistry() { return World::Current().GetRegistry(); }

GameObject& World::MakeObject(std::string name, Transform* parent, bool prototype) {
  assert(current_ == this && "objects are made in the current world");
  auto object = std::unique_ptr<GameObject>(new GameObject(std::move(name), prototype));
  GameObject& made = *object;
  // Order numbers only grow and are the sort key of the call lists, so components are called in
  // the order they were made or renewed.
  made.transform_->order_ = nextOrder_++;
  made.transform_->hooks_ = 0;  // a transform has no frame calls
  if (prototype) {
    // Templates stay out of objects_ and the by-type lists, so searches over those do not meet
    // them.
    prototypes_.push_back(std::move(object));
  } else {
    objects_.Add(std::move(object));
    ListByType(*made.transform_);
  }
  if (parent) made.transform_->SetParent(parent, false);
  return made;
}

GameObject& World::CreateObject(std::string name, Transform* parent) {
  GameObject& object = MakeObject(std::move(name), parent, false);
  OnObjectActiveChanged(object, object.ActiveInHierarchy());
  return object;
}

GameObject& World::CreatePrototype(std::string name, Transform* parent) { return MakeObject(std::move(name), parent, true); }

void World::DestroyPrototype(GameObject& prototype) {
  // Each part has its own entry in prototypes_, so the whole subtree is marked and the erase at
  // the end frees the marked entries.
  std::vector<GameObject*> subtree;
  CollectSubtree(prototype, subtree);
  if (Transform* parent = prototype.transform_->Parent()) std::erase(parent->children_, prototype.transform_);
  prototype.transform_->parent_ = nullptr;
  prototype.transform_->Moved();
  prototype.RefreshActive();
  for (GameObject* part : subtree) part->destroyRequested_ = true;
  pool_.Drop(prototype);
  std::erase_if(prototypes_, [](const auto& o) { return o->IsDestroyRequested(); });
}

void World::AddSubsystem(std::type_index type, std::unique_ptr<Subsystem> system) {
  const int order = system->Order();
  // Goes before the first system with a greater order: 5 added to 0, 5, 10 lands after the present
  // 5, so equals keep the order they were added in.
  auto at = std::find_if(subsystems_.begin(), subsystems_.end(),
                         [&](const SubsystemEntry& e) { return e.system->Order() > order; });
  subsystems_.insert(at, SubsystemEntry{type, std::move(system)});
}

// --- Instantiate ---

GameObject& World::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
  // The lists are kept between copies, so that a steady battle's shots and
  // spawns do not allocate for them. Nothing in the copy runs game code
  // before EndLoad, so no copy starts inside another.
  copies_.clear();
  copiedObjects_.clear();

  // Build the copy inactive-to-the-world first, so that every Ref can be
  // remapped before anything wakes.
  BeginLoad();
  ++copiesMade_;
  // A part of a template is not pooled: it goes when its template goes.
  const bool pooled = !original.prototype_ || !original.transform_->Parent();
  GameObject* renewed = pooled ? pool_.Take(original, objects_) : nullptr;
  if (renewed) {
    RenewTree(original, *renewed);
    renewed->RefreshActive();
  }
  GameObject& root = renewed ? *renewed : CopyTree(original, nullptr);
  if (pooled) {
    root.instanceOf_.Reset(&original);
    // Marks the original, so that DestroyNow knows to have the pool drop what it keeps for it.
    const_cast<GameObject&>(original).copiedFrom_ = true;
  }
  if (parent) {
    if (worldPositionStays) {
      // The copy has no parent yet, so its local pose is its world pose: it takes the original's
      // world pose here and SetParent then keeps it.
      root.transform_->localPosition_ = original.transform_->Position();
      root.transform_->localRotation_ = original.transform_->Rotation();
      root.transform_->Moved();
    }
    root.transform_->SetParent(parent, worldPositionStays);
  }

  std::sort(copies_.begin(), copies_.end(), [](const auto& a, const auto& b) { return std::less<>{}(a.first, b.first); });
  RefRemapper remapper(copies_);
  for (auto& [from, copy] : copiedObjects_) {
    // Slot 0 is the transform, whose links were set while copying. Refs in the others may still
    // name parts of the original until this pass turns them to the copy's.
    for (size_t i = 1; i < copy->components_.size(); ++i) copy->components_[i]->Reflect(remapper);
  }
  if (root.ActiveInHierarchy()) loadingObjects_.push_back(&root);
  EndLoad();
  return root;
}

GameObject& World::CopyTree(const GameObject& from, Transform* to) {
  // Made without a parent, given its fields and then attached. The recursion numbers the object's
  // transform, its components and then its children; RenewTree numbers in the same sequence, so a
  // renewed copy is called in the same order as a new one would be.
  GameObject& copy = MakeObject(from.name_, nullptr, false);
  copy.tag_ = from.tag_;
  copy.layer_ = from.layer_;
  copy.activeSelf_ = from.activeSelf_;
  copy.RefreshActive();
  Transform& t = *copy.transform_;
  t.localPosition_ = from.transform_->localPosition_;
  t.localRotation_ = from.transform_->localRotation_;
  t.localScale_ = from.transform_->localScale_;
  t.Moved();
  if (to) t.SetParent(to, false);
  copies_.emplace_back(&from, &copy);
  copies_.emplace_back(from.transform_, copy.transform_);
  for (size_t i = 1; i < from.components_.size(); ++i) {
    std::unique_ptr<Component> cloned = from.components_[i]->CloneComponent();
    Component& c = *cloned;
    c.gameObject_ = &copy;
    c.order_ = nextOrder_++;
    c.KeepRoutineRoom();
    copy.components_.push_back(std::move(cloned));
    ListByType(c);
    copies_.emplace_back(from.components_[i].get(), &c);
  }
  copiedObjects_.emplace_back(&from, &copy);
  for (const Transform* child : from.transform_->children_) CopyTree(child->GetGameObject(), copy.transform_);
  return copy;
}

// Both trees must have the same components and children at the same places, as they are matched by
// index. The transform's life flags go back to those of one just made. A transform numbered 100
// with two components gives them 101 and 102, and its first child's transform 103.
void World::RenewTree(const GameObject& from, GameObject& copy) {
  copy.Reregister();
  copy.name_ = from.name_;
  copy.tag_ = from.tag_;
  copy.layer_ = from.layer_;
  copy.activeSelf_ = from.activeSelf_;
  copy.destroyRequested_ = copy.doomed_ = copy.retiring_ = copy.persistent_ = false;
  Transform& t = *copy.transform_;
  t.Reregister();
  t.destroyRequested_ = t.awoken_ = t.started_ = t.enabledCalled_ = false;
  t.enabled_ = true;
  t.order_ = nextOrder_++;
  t.localPosition_ = from.transform_->localPosition_;
  t.localRotation_ = from.transform_->localRotation_;
  t.localScale_ = from.transform_->localScale_;
  t.Moved();
  ListByType(t);
  copies_.emplace_back(&from, &copy);
  copies_.emplace_back(from.transform_, copy.transform_);
  for (size_t i = 1; i < from.components_.size(); ++i) {
    Component& c = *copy.components_[i];
    c.BecomeCopyOf(*from.components_[i]);
    if (c.GetHandle().generation == 0) c.Reregister();  // assigned, not built anew
    c.destroyRequested_ = false;
    c.gameObject_ = &copy;
    c.order_ = nextOrder_++;
    ListByType(c);
    copies_.emplace_back(from.components_[i].get(), &c);
  }
  copiedObjects_.emplace_back(&from, &copy);
  for (size_t i = 0; i < from.transform_->children_.size(); ++i) {
    RenewTree(from.transform_->children_[i]->GetGameObject(), copy.transform_->children_[i]->GetGameObject());
  }
}

void World::Prewarm(const GameObject& original, size_t count) {
  assert(original.prototype_ && !original.transform_->Parent() && "only a template is pooled");
  for (size_t i = 0; i < count; ++i) {
    // Inside a load, so the copy is queued rather than woken; cutting the queue back before
    // EndLoad takes it out again.
    BeginLoad();
    const size_t loading = loadingObjects_.size();
    // The copy's parts are added at the end of objects_, so those from this size on are the
    // copy's.
    const size_t made = objects_.size();
    GameObject& copy = CopyTree(original, nullptr);
    copy.instanceOf_.Reset(&original);
    const_cast<GameObject&>(original).copiedFrom_ = true;
    loadingObjects_.resize(loading);  // it never wakes
    copies_.clear();
    copiedObjects_.clear();
    EndLoad();
    retiredParts_.clear();
    CollectSubtree(copy, retiredParts_);
    for (GameObject* part : retiredParts_) {
      for (auto& component : part->components_) {
        component->KeepTimedRoom();
        component->MakeRoom();
        component->Unregister();
        UnlistByType(*component);
      }
      part->Unregister();
    }
    objects_.ReleaseFrom(made);
    pool_.Put(original, retiredParts_);
  }
  // retiredParts_ still lists the last copy's parts, and one copy stands for all in counting the
  // room.
  if (count > 0) MakeRoomForCopies(retiredParts_, count);
}

// The world's own lists take the room for `count` copies of these parts all
// out at once, so that the copies' peak grows none of them.
void World::MakeRoomForCopies(const std::vector<GameObject*>& parts, size_t count) {
  size_t listed[kListCount] = {};
  size_t components = 0;
  for (const GameObject* part : parts) {
    for (const auto& component : part->components_) {
      ++components;
      if (component->hooks_ & Component::kUpdateHook) ++listed[kUpdate];
      if (component->hooks_ & Component::kFixedUpdateHook) ++listed[kFixed];
      if (component->hooks_ & Component::kLateUpdateHook) ++listed[kLate];
      ++listed[kTimed];  // any may start a routine or a delayed call
    }
  }
  for (int id = 0; id < kListCount; ++id) {
    CallList& list = lists_[id];
    // Grown from the capacity, not the size, so that several templates' prewarms add up: room for
    // 200 entries and 50 copies with 2 Update components each gives 300.
    list.entries.reserve(list.entries.capacity() + listed[id] * count);
    list.pending.reserve(list.pending.capacity() + listed[id] * count);
  }
  pendingStart_.reserve(pendingStart_.capacity() + components * count);
  // RunStarts swaps these two, so both need the room.
  startingRoom_.reserve(pendingStart_.capacity());
  objects_.Reserve(objects_.Capacity() + parts.size() * count);
  leaving_.reserve(leaving_.capacity() + parts.size() * count);
}

GameObject& World::Instantiate(const GameObject& original, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  // Placed before it wakes, so Awake sees the final pose.
  BeginLoad();
  // Called outside a load, the depth goes 1, 2, 1 here, so the inner EndLoad wakes nothing; the
  // one below, which brings it back to 0, does.
  GameObject& copy = Instantiate(original, parent, false);
  copy.transform_->SetPosition(position);
  copy.transform_->SetRotation(rotation);
  EndLoad();
  return copy;
}

Component& World::MatchingComponent(const Component& original, GameObject& copy) {
  const GameObject& from = original.GetGameObject();
  for (size_t i = 0; i < from.components_.size(); ++i) {
    // Matched by place, so the copy must still have its components in the original's order; at()
    // throws if it has too few.
    if (from.components_[i].get() == &original) return *copy.components_.at(i);
  }
  throw std::logic_error("component not on its own object");
}

// --- Destroy ---

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || object->destroyRequested_) return;
  if (delaySeconds > 0) {
    // Kept as a handle, not a pointer, since the object may be gone by then. The delay runs in
    // scaled game time and stands still at time scale 0. The object is not marked until it is due.
    timedDestroys_.push_back(TimedDestroy{object->GetHandle(), Time::GameTime() + delaySeconds});
    return;
  }
  if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
    if (gameObject->prototype_) return;  // templates are never destroyed by the game
    const SubtreeWalk subtree(*this, *gameObject);
    for (GameObject* part : subtree) {
      part->destroyRequested_ = true;
      for (auto& component : part->components_) component->destroyRequested_ = true;
    }
  } else if (dynamic_cast<Transform*>(object)) {
    return;  // a transform goes with its object
  } else {
    object->destroyRequested_ = true;
  }
  destroyQueue_.push_back(object);
}

// ChangeScene looks at roots only, so the mark goes on the root and keeps its whole tree.
void World::DontDestroyOnLoad(GameObject& object) { object.transform_->Root().GetGameObject().persistent_ = true; }

void World::CollectSubtree(GameObject& object, std::vector<GameObject*>& out) const {
  out.push_back(&object);
  for (Transform* child : object.transform_->children_) CollectSubtree(child->GetGameObject(), out);
}

void World::FlushDestroyed() {
  // OnDisable and OnDestroy may queue further objects, which come in the next round of this loop;
  // the swap keeps them from growing the list being walked.
  while (!destroyQueue_.empty()) {
    std::vector<Object*> batch;
    batch.swap(destroyQueue_);
    for (Object* object : batch) {
      if (auto* gameObject = dynamic_cast<GameObject*>(object)) {
        DestroyNow(*gameObject);
      } else {
        DestroyComponentNow(static_cast<Component&>(*object));
      }
    }
    // The queue keeps its room for the next frame's destroys.
    batch.clear();
    if (destroyQueue_.empty()) destroyQueue_.swap(batch);
    // The sweep comes first: it takes retired copies off objects_ without deleting them, and then
    // the pool can own them. Both wait for the whole batch, so a pointer later in the batch to an
    // object already doomed stays valid.
    SweepObjects();
    PoolRetired();
  }
}

void World::DestroyNow(GameObject& object) {
  if (object.doomed_) return;
  const SubtreeWalk subtree(*this, object);
  for (GameObject* part : subtree) {
    part->destroyRequested_ = true;
    part->doomed_ = true;
    leaving_.push_back(part);
    for (auto& component : part->components_) component->destroyRequested_ = true;
    if (part->copiedFrom_) pool_.Drop(*part);
  }
  // Separate passes: the whole subtree is asleep before the first OnDestroy, so no part gets
  // OnDestroy while another is still enabled. A component that never woke gets neither call.
  for (GameObject* part : subtree) {
    for (auto& component : part->components_) {
      if (component->enabledCalled_) SleepComponent(*component, true);
    }
  }
  for (GameObject* part : subtree) {
    for (auto& component : part->components_) {
      UnlistComponent(*component);
      UnlistByType(*component);
      if (component->awoken_) component->OnDestroy();
      component->StopAllRoutines();
      component->CancelAllInvokes();
    }
  }
  if (Transform* parent = object.transform_->Parent()) std::erase(parent->children_, object.transform_);
  object.transform_->parent_ = nullptr;
  object.transform_->Moved();
  object.RefreshActive();
  if (!tearingDown_) RetireCopies(object);
}

// Copies made under a copy (a bullet's trail) leave it and retire on their
// own, so that both keep their templates' shapes.
void World::RetireCopies(GameObject& part) {
  std::vector<Transform*>& children = part.transform_->children_;
  // From the back, so that erasing a child does not shift those still to visit.
  for (size_t i = children.size(); i-- > 0;) {
    GameObject& child = children[i]->GetGameObject();
    if (child.instanceOf_.GetObject()) {
      children.erase(children.begin() + static_cast<std::ptrdiff_t>(i));
      child.transform_->parent_ = nullptr;
      child.transform_->Moved();
      child.RefreshActive();
    }
    RetireCopies(child);
  }
  const GameObject* original = part.instanceOf_.Get();
  // Tested after the children have been dealt with: a bullet that lost its trail copy matches its
  // template again. A part whose shape changed, or whose original is gone or doomed, is not
  // retired here and is left for the sweep to delete.
  if (original && !original->doomed_ && InstancePool::SameShape(part, *original)) Retire(part);
}

void World::Retire(GameObject& root) {
  const SubtreeWalk subtree(*this, root);
  for (GameObject* part : subtree) {
    part->retiring_ = true;
    for (auto& component : part->components_) {
      component->Unregister();
      UnlistByType(*component);
    }
    part->Unregister();
  }
  retired_.push_back(&root);
}

// The retired copies leave the world's list for the pool (which takes them
// next), the doomed objects are deleted; the others are not read.
void World::SweepObjects() {
  objects_.Remove(leaving_, [](std::unique_ptr<GameObject> object) {
    // Releasing gives up ownership without deleting; an object not released is deleted when the
    // parameter goes out of scope.
    if (object->retiring_) (void)object.release();
  });
  leaving_.clear();
}

void World::PoolRetired() {
  for (GameObject* root : retired_) {
    retiredParts_.clear();
    CollectSubtree(*root, retiredParts_);
    pool_.Put(*root->instanceOf_, retiredParts_);
  }
  retired_.clear();
}

void World::DestroyComponentNow(Component& component) {
  GameObject& owner = *component.gameObject_;
  // DestroyNow has made its last calls, and it is freed with its owner.
  if (owner.doomed_) return;
  if (component.enabledCalled_) SleepComponent(component, false);
  UnlistComponent(component);
  UnlistByType(component);
  if (component.awoken_) component.OnDestroy();
  std::erase_if(owner.components_, [&](const auto& c) { return c.get() == &component; });
}

// --- Activation ---

void World::OnComponentAdded(Component& component) {
  component.order_ = nextOrder_++;
  if (!component.gameObject_->prototype_) ListByType(component);
  if (component.gameObject_->ActiveInHierarchy()) {
    if (loadDepth_ > 0) {
      loadingObjects_.push_back(component.gameObject_);
    } else {
      WakeComponent(component);
    }
  }
}

void World::OnComponentEnabledChanged(Component& component) {
  // On an inactive object only the flag changes; WakeComponent reads it when the object becomes
  // active.
  if (!component.gameObject_->ActiveInHierarchy() || component.destroyRequested_) return;
  if (component.enabled_) {
    WakeComponent(component);
  } else if (component.enabledCalled_) {
    SleepComponent(component, false);
  }
}

void World::OnObjectActiveChanged(GameObject& object, bool nowActive) {
  if (object.prototype_) return;
  // A switch to active waits for the end of the load; a switch to inactive acts at once.
  if (nowActive && loadDepth_ > 0) {
    loadingObjects_.push_back(&object);
    return;
  }
  const SubtreeWalk subtree(*this, object);
  for (GameObject* part : subtree) {
    // Asked for each part, since one switched off by itself stays asleep when an ancestor becomes
    // active.
    const bool active = part->ActiveInHierarchy();
    // Components may be added while waking; walk by index.
    for (size_t i = 0; i < part->components_.size(); ++i) {
      Component& component = *part->components_[i];
      if (active && nowActive) {
        WakeComponent(component);
      } else if (!active && component.enabledCalled_) {
        SleepComponent(component, true);
      }
    }
  }
}

void World::WakeComponent(Component& component) {
  if (component.destroyRequested_ || !component.gameObject_->ActiveInHierarchy()) return;
  if (!component.awoken_) {
    // Set before the call, as Awake may switch its object off and on and so come back here; the
    // same holds for enabledCalled_ and OnEnable.
    component.awoken_ = true;
    component.Awake();
    // Awake may have switched its object off; OnEnable then waits until the object is next active.
    if (!component.gameObject_->ActiveInHierarchy()) return;
  }
  if (component.enabled_ && !component.enabledCalled_) {
    component.enabledCalled_ = true;
    ListComponent(component);
    component.OnEnable();
  }
}

void World::SleepComponent(Component& component, bool objectDeactivated) {
  component.enabledCalled_ = false;
  UnlistComponent(component);
  // A deactivated object's routines end; a disabled component keeps them.
  if (objectDeactivated) component.StopAllRoutines();
  // UnlistComponent also took it off the timed list, so timed work that is left puts it back: a
  // disabled component's routines go on.
  if (component.HasTimedWork()) AddTimedWork(component);
  component.OnDisable();
}

void World::ListComponent(Component& component) {
  if (component.hooks_ & Component::kUpdateHook) AddToList(kUpdate, component);
  if (component.hooks_ & Component::kFixedUpdateHook) AddToList(kFixed, component);
  if (component.hooks_ & Component::kLateUpdateHook) AddToList(kLate, component);
  if (component.HasTimedWork()) AddToList(kTimed, component);
  // Disabling and enabling before the first Start comes here again; UnlistComponent has blanked
  // the earlier place, so the component is not listed twice.
  if (!component.started_) pendingStart_.push_back(&component);
}

void World::UnlistComponent(Component& component) {
  for (ListId list : {kUpdate, kFixed, kLate, kTimed}) RemoveFromList(list, component);
  std::replace(pendingStart_.begin(), pendingStart_.end(), &component, static_cast<Component*>(nullptr));
}

void World::ListByType(Component& component) {
  assert(component.typeSlot_ == Component::kNotListed);
  const uint32_t type = component.TypeId();
  if (type >= byType_.size()) byType_.resize(type + 1);
  std::vector<Component*>& ofType = byType_[type];
  component.typeSlot_ = static_cast<uint32_t>(ofType.size());
  ofType.push_back(&component);
}

// The last of its class takes its place: the lists have no order to keep.
void World::UnlistByType(Component& component) {
  if (component.typeSlot_ == Component::kNotListed) return;
  std::vector<Component*>& ofType = byType_[component.TypeId()];
  Component* last = ofType.back();
  // With five listed, taking out slot 1 moves the one from slot 4 there. When the component is
  // itself the last, it is written over itself, which is why its own slot is cleared only at the
  // end.
  ofType[component.typeSlot_] = last;
  last->typeSlot_ = component.typeSlot_;
  ofType.pop_back();
  component.typeSlot_ = Component::kNotListed;
}

void World::AddTimedWork(Component& component) {
  if (component.destroyRequested_) return;
  // A new entry in place of the old drops the wake time worked out before the new work came.
  RemoveFromList(kTimed, component);
  AddToList(kTimed, component);
}

void World::AddToList(ListId id, Component& component) {
  CallList& list = lists_[id];
  const Entry entry{component.order_, &component};
  auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  // Inserting now would shift the entries under the walk and could move the one whose wake is held
  // by reference. New ones wait and first get their call on the next walk.
  if (list.walking) {
    list.pending.push_back(entry);
    return;
  }
  auto at = std::lower_bound(list.entries.begin(), list.entries.end(), entry, byOrder);
  // Order numbers are not shared, so an equal one is this component's own entry or the hole it
  // left, and it is filled in place.
  if (at != list.entries.end() && at->order == entry.order) {
    *at = entry;
    return;
  }
  list.entries.insert(at, entry);
}

void World::RemoveFromList(ListId id, const Component& component) {
  CallList& list = lists_[id];
  auto byOrder = [](const Entry& a, const Entry& b) { return a.order < b.order; };
  auto at = std::lower_bound(list.entries.begin(), list.entries.end(), Entry{component.order_, nullptr}, byOrder);
  if (at != list.entries.end() && at->order == component.order_ && at->component) {
    // Only the pointer is cleared: the order number stays, so the entries remain sorted for the
    // binary search, and a walk under way keeps its index. The search goes by order_, so a
    // component has to leave the lists before it gets a new number.
    at->component = nullptr;
    list.holes = true;
  }
  std::erase_if(list.pending, [&](const Entry& e) { return e.component == &component; });
}

template <class Fn>
void World::WalkList(ListId id, Fn&& call) {
  CallList& list = lists_[id];
  // The same list must not be walked from inside a call, as the inner walk would clear this flag
  // and close up the entries under the outer one.
  list.walking = true;
  for (size_t i = 0; i < list.entries.size(); ++i) {
    Entry& entry = list.entries[i];
    // The same test as a routine's or a delayed call's: none is due before its wake.
    if (!entry.component || time_.gameTime < entry.wake - 1e-6) continue;
    // The callback returns false to take the component off the list, and may set the wake time
    // before which later walks pass it over.
    if (!call(*entry.component, entry.wake)) {
      list.entries[i].component = nullptr;
      list.holes = true;
    }
  }
  list.walking = false;
  if (list.holes) {
    std::erase_if(list.entries, [](const Entry& e) { return e.component == nullptr; });
    list.holes = false;
  }
  std::vector<Entry> pending;
  pending.swap(list.pending);
  // `walking` is off by now, so these go to their sorted places: 7 added during a walk over 5, 8,
  // 9 lands before 8.
  for (const Entry& entry : pending) AddToList(id, *entry.component);
  // The list keeps its room for the next walk's additions.
  pending.clear();
  if (list.pending.empty()) list.pending.swap(pending);
}

// --- Scenes and input ---

void World::BeginLoad() { ++loadDepth_; }

void World::EndLoad() {
  if (--loadDepth_ > 0) return;
  std::vector<GameObject*> loading;
  loading.swap(loadingObjects_);
  // Parents before children, in creation order. They mostly come in that
  // order, and the sort (which takes a buffer) is then left out.
  auto created = [](const GameObject* a, const GameObject* b) { return a->transform_->order_ < b->transform_->order_; };
  if (!std::is_sorted(loading.begin(), loading.end(), created)) std::stable_sort(loading.begin(), loading.end(), created);
  std::vector<Handle> handles;
  handles.swap(loadingHandles_);  // a copy made while these wake takes a list of its own
  handles.clear();
  handles.reserve(loading.size());
  // Handles rather than pointers: an object can be gone by the time its turn comes, as those
  // before it run game code.
  for (GameObject* object : loading) handles.push_back(object->GetHandle());
  // The lists keep their room for the next copy.
  loading.clear();
  if (loadingObjects_.empty()) loadingObjects_.swap(loading);
  for (const Handle& handle : handles) {
    auto* object = static_cast<GameObject*>(Object::Resolve(handle));
    // An object queued twice, or lying below one already woken, does no harm: WakeComponent passes
    // over what is awake.
    if (object && object->ActiveInHierarchy()) OnObjectActiveChanged(*object, true);
  }
  if (loadingHandles_.capacity() < handles.capacity()) loadingHandles_.swap(handles);
}

void World::RequestSceneChange(std::function<void()> build) { pendingScene_ = std::move(build); }

void World::ChangeScene() {
  std::function<void()> build;
  // Taken out first, so that a scene change requested by the calls below or by `build` waits for
  // the end of the next frame.
  build.swap(pendingScene_);
  for (GameObject* root : RootObjects()) {
    if (!root->persistent_) Destroy(root);
  }
  FlushDestroyed();
  pool_.Clear();  // the next scene prewarms its own
  for (auto& entry : subsystems_) entry.system->OnSceneUnloaded();
  registry_.OnSceneUnloaded();
  BeginLoad();
  try {
    build();
  } catch (...) {
    // Closes the load on failure too; otherwise the depth would stay above 0 and nothing made
    // later would wake.
    EndLoad();
    throw;
  }
  EndLoad();
}

void World::PushInput(const InputEvent& event) { input_.queued.push_back(event); }

std::vector<InputEvent> World::TakeQueuedInput() { return std::exchange(input_.queued, {}); }

void World::SetInputRecorder(std::function<void(uint64_t, const InputEvent&)> recorder) {
  inputRecorder_ = std::move(recorder);
}

// --- Lookup ---

std::vector<GameObject*> World::RootObjects() const {
  std::vector<GameObject*> roots;
  ForEachRootObject([&](GameObject& root) { roots.push_back(&root); });
  return roots;
}

GameObject* World::Find(std::string_view path) const {
  const size_t slash = path.find('/');
  const std::string_view rootName = path.substr(0, slash);
  for (const auto& object : objects_) {
    // Inactive objects are found too, unlike in the searches by tag. When the rest of the path is
    // missing under one root, the search goes on to the next root of that name.
    if (object->transform_->Parent() || object->name_ != rootName || object->destroyRequested_) continue;
    if (slash == std::string_view::npos) return object.get();
    if (Transform* found = object->transform_->Find(path.substr(slash + 1))) return &found->GetGameObject();
  }
  return nullptr;
}

GameObject* World::FindWithTag(std::string_view tag) const {
  for (const auto& object : objects_) {
    if (object->tag_ == tag && object->ActiveInHierarchy() && !object->destroyRequested_) return object.get();
  }
  return nullptr;
}

std::vector<GameObject*> World::FindObjectsWithTag(std::string_view tag) const {
  std::vector<GameObject*> found;
  for (const auto& object : objects_) {
    if (object->tag_ == tag && object->ActiveInHierarchy() && !object->destroyRequested_) found.push_back(object.get());
  }
  return found;
}

// --- The frame ---

void World::RunStarts() {
  // Components made by a Start are started in the next round of this loop, before the frame calls
  // that follow; the loop ends only when a round adds none.
  while (!pendingStart_.empty()) {
    // The kept room goes to the list the starts add to.
    std::vector<Component*> starting;
    starting.swap(startingRoom_);
    starting.swap(pendingStart_);
    for (Component* component : starting) {
      if (!component || component->started_) continue;
      if (!component->IsActiveAndEnabled()) {
        continue;  // listed again when it is next enabled
      }
      // Set before the call, so that switching off and on inside Start does not list it again.
      component->started_ = true;
      component->Start();
    }
    // The list keeps its room for the next components made.
    starting.clear();
    if (startingRoom_.capacity() < starting.capacity()) startingRoom_.swap(starting);
  }
}

void World::Frame() {
  assert(current_ == this && "a world runs its frames while it is current");
  Time::State& time = time_;
  time.frameCount += 1;
  time.unscaledDeltaTime = Time::kFrameSeconds;
  // The scale is read here, so a change made later in the frame reaches gameTime and the
  // accumulator from the next one on.
  time.deltaTime = Time::kFrameSeconds * time.timeScale;
  time.unscaledTime += time.unscaledDeltaTime;
  time.gameTime += time.deltaTime;

  // 1. Input.
  Input::BeginFrame();
  if (inputRecorder_) {
    for (const InputEvent& event : Input::Events()) inputRecorder_(time.frameCount, event);
  }
  for (auto& entry : subsystems_) entry.system->ProcessInput(Input::Events());

  // 2. Starts, then fixed steps. What came in after last frame's fixed steps
  // starts before this frame's, whether or not this frame has one, so a frame
  // with none (a paused one) changes nothing of when it first steps.
  RunStarts();
  fixedAccumulator_ += time.deltaTime;
  // At time scale 1 a frame adds 1/60 s: from an empty accumulator the first gives no step and
  // each of the next five gives one, so 6 frames hold 5 steps. The small tolerance lets the sixth
  // count although rounding may leave the sum just short of 0.02.
  while (fixedAccumulator_ >= Time::kFixedStep - 1e-7) {
    fixedAccumulator_ -= Time::kFixedStep;
    time.inFixedStep = true;
    WalkList(kFixed, [](Component& c, double&) {
      c.FixedUpdate();
      // A hook flag found off after the call takes the component out of this list.
      return (c.hooks_ & Component::kFixedUpdateHook) != 0;
    });
    for (auto& entry : subsystems_) entry.system->FixedStep(Time::kFixedStep);
    time.inFixedStep = false;
  }

  // 3. Starts of what the fixed steps made, then Update.
  RunStarts();
  WalkList(kUpdate, [](Component& c, double&) {
    c.Update();
    return (c.hooks_ & Component::kUpdateHook) != 0;
  });

  // 4. Timed routines and delayed calls, then tweens.
  WalkList(kTimed, [&](Component& c, double& wake) {
    if (c.destroyRequested_) return false;
    c.AdvanceRoutines();
    c.AdvanceInvokes(time.gameTime, dueCalls_);
    wake = c.NextTimedWake();
    return c.HasTimedWork();
  });
  for (auto& entry : subsystems_) entry.system->AfterRoutines();

  // 5. LateUpdate.
  WalkList(kLate, [](Component& c, double&) {
    c.LateUpdate();
    return (c.hooks_ & Component::kLateUpdateHook) != 0;
  });

  // 6. Drawing.
  for (auto& entry : subsystems_) entry.system->Draw();

  // 7. Deferred destruction, then a requested scene change.
  for (auto it = timedDestroys_.begin(); it != timedDestroys_.end();) {
    // gameTime is a sum of frame steps and can come out a hair short: 1.9999995 counts as 2.
    // Destroy gets no delay here, so it adds nothing to the list being walked.
    if (time.gameTime >= it->dueTime - 1e-6) {
      Destroy(Object::Resolve(it->target));
      it = timedDestroys_.erase(it);
    } else {
      ++it;
    }
  }
  // Comes after the phases above, so none of them has an object deleted under it.
  FlushDestroyed();
  if (pendingScene_) ChangeScene();
}

}  // namespace engine

#include "platform/core/component.h"

#include "platform/core/scene.h"

namespace hs {

Component::Component() : id_(Liveness::Acquire(this)) {}

Component::~Component() { Liveness::Release(id_); }

Transform& Component::GetTransform() const { return object_->transform; }

Scene& Component::GetScene() const { return object_->GetScene(); }

float Component::DeltaTime() const { return GetScene().GetClock().DeltaTime(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  if (!object_) return;
  GetScene().NoteTreeChange();
  GetScene().RefreshActivation(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // In OnCreated the component is not active yet, but it will be the moment OnCreated returns
  // if it is enabled and its object stays active; the scene stops the routine if it is not.
  const bool aboutToActivate = creating_ && enabled_ && !dying_ && object_->CanActivate();
  if (!active_ && !aboutToActivate) return {};
  return GetScene().Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) { GetScene().Routines().Stop(handle); }

void Component::StopAllRoutines() { GetScene().Routines().StopAll(*this); }

}  // namespace hs

/*
 * Lists a binding's fields for the Reflector under their member names, including those that its
 * condition or action leaves unused.
 */
#include "engine/media/AnimatorBinding.h"

#include "engine/media/ParticleSystem.h"

namespace engine {

void AnimatorBinding::Reflect(Reflector& r) {
  r.Field("parameter", parameter);
  r.Field("condition", condition);
  r.Field("value", value);
  r.Field("action", action);
  r.Field("target", target);
  r.Field("particles", particles);
  r.Field("clip", clip);
  r.Field("clipDuration", clipDuration);
  r.Field("clipWrap", clipWrap);
  r.Field("clipAmplitude", clipAmplitude);
}

}  // namespace engine

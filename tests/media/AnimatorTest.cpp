/*
 * Sets parameters on an animator and checks what its bindings do with them: show or hide objects,
 * play particles or play clips. A setter just stores the value; the bindings are read in
 * LateUpdate, so each test runs a frame between setting a parameter and looking at the outcome.
 * Bool bindings act when their condition changes, with the first reading counting as a change,
 * while a trigger is used up or dropped at the reading that finds it. The clip poses are also
 * checked directly, without an animator.
 */
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/media/Animator.h"
#include "engine/media/ParticleSystem.h"

using namespace engine;

namespace {

// A soldier with a muzzle flash child, a blood effect and an animator.
class AnimatorTest : public ::testing::Test {
 protected:
  // The order of these members matters: the world must exist before objects are created in it, and
  // the soldier before its children. AddBlood uses both, so blood comes last.
  World world;
  GameObject& soldier = world.CreateObject("Soldier");
  GameObject& muzzle = world.CreateObject("Muzzle", &soldier.GetTransform());
  GameObject& shield = world.CreateObject("Shield", &soldier.GetTransform());
  ParticleSystem& blood = AddBlood();

  ParticleSystem& AddBlood() {
    GameObject& object = world.CreateObject("Blood", &soldier.GetTransform());
    auto& particles = object.AddComponent<ParticleSystem>();
    // Stopped from the start, so that a playing effect in a test is the animator's doing.
    particles.Stop();
    return particles;
  }

  // Fills in what all bindings share. The caller must still set the part that goes with the
  // action: a target, particles or a clip.
  static AnimatorBinding Bind(std::string parameter, AnimatorCondition condition, AnimatorAction action,
                              int32_t value = 0) {
    AnimatorBinding binding;
    binding.parameter = std::move(parameter);
    binding.condition = condition;
    binding.action = action;
    binding.value = value;
    return binding;
  }
  AnimatorBinding Show(std::string parameter, AnimatorCondition condition, GameObject& target, int32_t value = 0) {
    AnimatorBinding binding = Bind(std::move(parameter), condition, AnimatorAction::Show, value);
    binding.target = &target;
    return binding;
  }
  AnimatorBinding Clip(std::string parameter, AnimatorCondition condition, ClipKind clip, ClipWrap wrap,
                       float duration) {
    AnimatorBinding binding = Bind(std::move(parameter), condition, AnimatorAction::PlayClip);
    binding.clip = clip;
    binding.clipWrap = wrap;
    binding.clipDuration = duration;
    return binding;
  }

  // Built asleep and woken, as a template's copy is.
  Animator& MakeAnimator(std::vector<AnimatorBinding> bindings) {
    GameObject& object = world.CreateObject("Animated", &soldier.GetTransform());
    // The object sleeps while the bindings and the idle clip are filled in, so they are complete
    // by the time the animator wakes. On an active object AddComponent would come before there are
    // any bindings to wake with.
    object.SetActive(false);
    Animator& animator = object.AddComponent<Animator>();
    animator.bindings = std::move(bindings);
    animator.idleClip = ClipKind::Bob;
    object.SetActive(true);
    return animator;
  }
};

TEST_F(AnimatorTest, BoolShowsAChildWhileTrueAndHidesItOtherwise) {
  // The muzzle object starts out active, so it is the first reading, with the parameter still
  // unset and counting as false, that hides it.
  Animator& animator = MakeAnimator({Show("IsShooting", AnimatorCondition::True, muzzle)});
  world.Frame();
  EXPECT_FALSE(muzzle.ActiveSelf()) << "the first reading sets the start state";
  animator.SetBool("IsShooting", true);
  EXPECT_FALSE(muzzle.ActiveSelf()) << "bindings are read in LateUpdate, not at once";
  world.Frame();
  EXPECT_TRUE(muzzle.ActiveSelf());
  EXPECT_TRUE(animator.GetBool("IsShooting"));
  animator.SetBool("IsShooting", false);
  world.Frame();
  EXPECT_FALSE(muzzle.ActiveSelf());
}

TEST_F(AnimatorTest, BindingsActOnChangeSoTheGameMayStillMoveTheirTargets) {
  // A bool that was never set meets the False condition, so the first reading shows the target.
  MakeAnimator({Show("IsShooting", AnimatorCondition::False, muzzle)});
  world.Frame();
  EXPECT_TRUE(muzzle.ActiveSelf());
  muzzle.SetActive(false);
  world.Frame();
  EXPECT_FALSE(muzzle.ActiveSelf()) << "an unchanged condition does not fight the game";
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheFirstBindingThatReacts) {
  // Both targets start hidden, so one that is active later was shown by the trigger.
  muzzle.SetActive(false);
  shield.SetActive(false);
  Animator& animator = MakeAnimator({Show("Hit", AnimatorCondition::Trigger, muzzle),
                                     Show("Hit", AnimatorCondition::Trigger, shield)});
  // Bindings are read in list order. The muzzle's comes first and uses the trigger up before the
  // shield's is read.
  animator.SetTrigger("Hit");
  world.Frame();
  EXPECT_TRUE(muzzle.ActiveSelf());
  EXPECT_FALSE(shield.ActiveSelf()) << "the first binding took the trigger";
  EXPECT_FALSE(animator.IsTriggerSet("Hit"));

  muzzle.SetActive(false);
  world.Frame();
  EXPECT_FALSE(muzzle.ActiveSelf()) << "a consumed trigger fires once";

  animator.SetTrigger("Hit");
  animator.ResetTrigger("Hit");
  world.Frame();
  EXPECT_FALSE(muzzle.ActiveSelf()) << "a reset trigger does not fire";
}

TEST_F(AnimatorTest, ATriggerNoBindingTookIsDroppedAtTheSameReading) {
  Animator& animator = MakeAnimator({});
  // No binding is there to use the trigger up, so the reading itself has to clear it. Left set, it
  // would outlive the moment it was meant for.
  animator.SetTrigger("Unheard");
  world.Frame();
  EXPECT_FALSE(animator.IsTriggerSet("Unheard"));
}

TEST_F(AnimatorTest, IntegerConditionsCompareWithTheirValue) {
  // Greater and Less are strict: with a value of 2, setting 2 meets neither of them. The last row
  // makes sure that negative numbers compare as signed.
  struct Case {
    AnimatorCondition condition;
    int32_t value;
    int32_t set;
    bool shown;
  } cases[] = {
      {AnimatorCondition::Equals, 2, 2, true},   {AnimatorCondition::Equals, 2, 3, false},
      {AnimatorCondition::Greater, 2, 3, true},  {AnimatorCondition::Greater, 2, 2, false},
      {AnimatorCondition::Less, 2, 1, true},     {AnimatorCondition::Less, 2, 2, false},
      {AnimatorCondition::Less, 0, -1, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "condition " << static_cast<int>(c.condition) << " " << c.value << ", set "
                                    << c.set);
    // The animators of earlier rows stay in the world and are read again in later frames, so each
    // row gets a part of its own that no other animator touches.
    GameObject& part = world.CreateObject("Part");
    Animator& animator = MakeAnimator({Show("Stage", c.condition, part, c.value)});
    animator.SetInteger("Stage", c.set);
    world.Frame();
    EXPECT_EQ(part.ActiveSelf(), c.shown);
    EXPECT_EQ(animator.GetInteger("Stage"), c.set);
  }
}

TEST_F(AnimatorTest, PlaysAndStopsParticles) {
  AnimatorBinding bleeding = Bind("IsBleeding", AnimatorCondition::True, AnimatorAction::PlayParticles);
  bleeding.particles = &blood;
  Animator& animator = MakeAnimator({bleeding});
  world.Frame();
  EXPECT_FALSE(blood.IsPlaying());
  animator.SetBool("IsBleeding", true);
  world.Frame();
  EXPECT_TRUE(blood.IsPlaying());
  // The same binding works both ways: its condition turning true starts the effect and turning
  // false stops it.
  animator.SetBool("IsBleeding", false);
  world.Frame();
  EXPECT_FALSE(blood.IsPlaying());
}

TEST_F(AnimatorTest, ATriggeredEffectRestartsFromTheTop) {
  // With no steady rate and no looping, the burst of 5 at time 0 is the sole source of particles.
  // The 10 seconds far outlast the few frames run here, so the second hit finds the effect still
  // playing and brings the count from 5 to 10.
  blood.looping = false;
  blood.duration = 10;
  blood.rateOverTime = 0;
  blood.bursts = {{0, 5}};
  AnimatorBinding splash = Bind("Hit", AnimatorCondition::Trigger, AnimatorAction::PlayParticles);
  splash.particles = &blood;
  Animator& animator = MakeAnimator({splash});
  for (size_t hit = 1; hit <= 2; ++hit) {
    animator.SetTrigger("Hit");
    world.RunFrames(3);
    EXPECT_EQ(blood.ParticleCount(), 5u * hit) << "each hit replays the burst, though the first is still playing";
  }
}

TEST_F(AnimatorTest, ClipsReportNamePhaseAndReturnToIdle) {
  Animator& animator = MakeAnimator({Clip("Attack", AnimatorCondition::Trigger, ClipKind::Lunge, ClipWrap::Once, 0.5f),
                                     Clip("IsDead", AnimatorCondition::True, ClipKind::Collapse, ClipWrap::Hold, 1)});
  world.Frame();
  EXPECT_EQ(animator.CurrentClipName(), "Bob");

  animator.SetTrigger("Attack");
  world.Frame();
  EXPECT_EQ(animator.CurrentClipName(), "Lunge");
  // The clip starts at the time of the frame that read the trigger, so its phase is counted from
  // there.
  EXPECT_DOUBLE_EQ(animator.ClipStartTime(), Time::GameTime());
  // A frame lasts 1/60 s, so 15 frames are 0.25 s, half of the 0.5 s clip. The next 15 bring it to
  // its end.
  world.RunFrames(15);
  EXPECT_NEAR(animator.ClipPhase(), 0.5f, 1e-4f);
  EXPECT_GT(animator.CurrentPose().offset.z, 0.4f) << "half way through a lunge is full reach";
  world.RunFrames(15);
  EXPECT_EQ(animator.CurrentClip(), ClipKind::Bob) << "a one-shot clip gives way to idle when done";

  animator.SetBool("IsDead", true);
  // 120 frames are 2 s, twice the clip's length. A clip that wraps as Once would have given way to
  // idle by now.
  world.RunFrames(120);
  EXPECT_EQ(animator.CurrentClip(), ClipKind::Collapse);
  EXPECT_FLOAT_EQ(animator.ClipPhase(), 1.0f) << "a held clip stays on its last pose";
  EXPECT_NEAR(animator.CurrentPose().offset.y, -0.5f, 1e-5f);
  animator.SetBool("IsDead", false);
  world.Frame();
  EXPECT_EQ(animator.CurrentClip(), ClipKind::Bob) << "its condition ending ends the clip";
}

// Where the set-piece clips start and end: a landing ship comes down to rest,
// a lift-off leaves from rest and climbs, a collapsing nest slumps and stays low.
TEST(ClipPoses, SetPieceClipsStartAndEndWhereTheyShould) {
  struct Row {
    ClipKind clip;
    float startHeight, endHeight, endScaleY;
  };
  const Row rows[] = {{ClipKind::Land, 12, 0, 1}, {ClipKind::Rise, 0, 30, 1}, {ClipKind::Crumble, 0, 0, 0.34f}};
  for (const Row& row : rows) {
    SCOPED_TRACE(static_cast<int>(row.clip));
    EXPECT_NEAR(PoseOf(row.clip, 0).offset.y, row.startHeight, 1e-4f);
    EXPECT_NEAR(PoseOf(row.clip, 0).scale.y, 1, 1e-4f);
    EXPECT_NEAR(PoseOf(row.clip, 1).offset.y, row.endHeight, 1e-4f);
    EXPECT_NEAR(PoseOf(row.clip, 1).scale.y, row.endScaleY, 1e-4f);
    // At half amplitude the lift-off ends at 30 * 0.5 = 15. The other two clips end at height 0,
    // which no amplitude changes, so for them this line just confirms the zero.
    EXPECT_NEAR(PoseOf(row.clip, 1, 0.5f).offset.y, row.endHeight * 0.5f, 1e-4f) << "amplitude scales distances";
  }
  // A steady climb from 0 to 30 would be at 15 half way through, so a lower height means a slow
  // start.
  EXPECT_LT(PoseOf(ClipKind::Rise, 0.5f).offset.y, 15) << "a lift-off speeds up as it climbs";
  EXPECT_GT(PoseOf(ClipKind::Land, 0.5f).offset.y, 0) << "a landing slows as it nears the pad";
  // A steady descent from 12 would be at 6 half way through. Being lower means that more than half
  // of the way down is already done.
  EXPECT_LT(PoseOf(ClipKind::Land, 0.5f).offset.y, 6);
}

TEST_F(AnimatorTest, SettingAParameterAsTheWrongKindIsRefused) {
  Animator& animator = MakeAnimator({Show("Hit", AnimatorCondition::Trigger, muzzle)});
  try {
    // The binding reads Hit as a trigger, and that settles its kind before any value has been set.
    animator.SetBool("Hit", true);
    ADD_FAILURE() << "a trigger was set as a bool";
  } catch (const std::logic_error& error) {
    EXPECT_STREQ(error.what(),
                 "Animator on 'Animated': parameter 'Hit' is a trigger, not a bool; set it as its bindings read it");
  }
  // No binding reads Kills, so its first setting makes it an integer. Setting it as another kind
  // throws from then on, while reading it as another kind just gives the default.
  animator.SetInteger("Kills", 3);
  EXPECT_THROW(animator.SetTrigger("Kills"), std::logic_error);
  EXPECT_FALSE(animator.GetBool("Kills")) << "reading as another kind finds nothing";
}

TEST_F(AnimatorTest, CopiesBindToTheirOwnParts) {
  MakeAnimator({Show("IsShooting", AnimatorCondition::True, muzzle)});
  // The copy brings along its own muzzle and animator. The copied binding must point at the copy's
  // muzzle instead of the one it was set up with.
  GameObject& copy = Instantiate(soldier);
  Animator& copied = *copy.GetComponentInChildren<Animator>();
  copied.SetBool("IsShooting", true);
  world.Frame();
  EXPECT_TRUE(copy.GetTransform().Find("Muzzle")->GetGameObject().ActiveSelf());
  // The original animator keeps its own parameters. Its IsShooting was never set, so its first
  // reading hides its own muzzle.
  EXPECT_FALSE(muzzle.ActiveSelf());
}

}  // namespace

// The intro's and outro's timelines frame by frame: when each sound, camera move, fade, sink,
// star award and pulse happens, with the sound on and off, and the ramps' multipliers.
#include <cmath>
#include <map>

#include "IntroOutroFixture.h"
#include "platform/ParticleSystem.h"
#include "platform/UI.h"
#include "common/Utils.h"

namespace {

using engine::Color;
using Mode = GlobalGameData::TypeOfGame;

// Frames that a timed wait of `s` seconds lasts at 30 frames a second (at least one).
int WaitFrames(double s) { return std::max(1, int(std::ceil(s * 30 - 1e-6))); }

// The first frame at which each named condition held.
class Timeline {
 public:
  // Registration order is evaluation order, so a condition may ask Seen about an event watched
  // before it. Conditions are kept until the timeline dies, so whatever they capture by reference
  // has to live at least until the last Observe.
  void Watch(const std::string& name, std::function<bool()> condition) {
    watched_.push_back({name, std::move(condition)});
  }
  void Observe(long frame) {
    // An event already in seen_ is skipped before its condition is called. The recorded frame is
    // therefore the first one, and a condition with side effects, such as "panel" in the outro
    // test, does its work only once.
    for (const auto& [name, condition] : watched_)
      if (!seen_.count(name) && condition()) seen_[name] = frame;
  }
  // Frames from one event to another, or -1000 when either never happened.
  long Between(const std::string& from, const std::string& to) const {
    // The spans expected in these tests are zero or more, so -1000 makes a comparison fail when an
    // event was missed, while 0 stays free to mean "in the same frame".
    if (!seen_.count(from) || !seen_.count(to)) return -1000;
    return seen_.at(to) - seen_.at(from);
  }
  bool Seen(const std::string& name) const { return seen_.count(name) > 0; }

 private:
  std::vector<std::pair<std::string, std::function<bool()>>> watched_;
  std::map<std::string, long> seen_;
};

class IntroOutroTimelineTest : public IntroOutroFixture {
 protected:
  // The clip has to be compared too, because commonAudioSource plays the build-up, the win sound
  // and the star sound in turn; isPlaying alone would not tell them apart.
  bool Playing(engine::AudioSource* source, const engine::AudioClipPtr& clip) {
    return source->isPlaying() && source->clip == clip;
  }
  // Runs frames, observing after each, until `done` or `limit` frames.
  bool Run(Timeline& t, const std::function<bool()>& done, int limit = 3000) {
    // The order inside a pass matters: the frame runs, the timeline records it, then `done` is
    // asked, so `done` can use t.Seen for the frame just run. The default limit of 3000 frames is
    // 100 seconds at 30 frames a second.
    for (int i = 0; i < limit; ++i) {
      engine.Frame();
      t.Observe(engine.frameCount());
      if (done()) return true;
    }
    return false;
  }
};

// Follows one intro per sound setting and compares the gaps between events with wait lengths in
// frames. Events are measured from one another rather than all from the start, so a wrong span
// shows up at the step that caused it.
TEST_F(IntroOutroTimelineTest, IntroStepsAndFades) {
  for (const bool sound : {true, false}) {
    SCOPED_TRACE(sound ? "sound on" : "sound off");
    GlobalGameData::PlayerStatus->isSoundOn = sound;
    Load(Mode::NORMAL, 2, std::vector<std::int32_t>(9, 0));
    const long start = engine.frameCount();  // the start steps began the intro
    // Both colours must be read before the first frame runs, since the fades change them and
    // FadeSteps needs the starting values. SequenceArrowD is the first entry of toWhiteSequence,
    // and topFrames[0] is the first top frame.
    const Color arrow = ColorOf("SequenceArrowD"), frame = Renderer(topFrames[0]).color;
    Timeline t;
    t.Watch("start", [] { return true; });
    t.Watch("buildup", [&] { return Playing(io->commonAudioSource, io->columnBuildup); });
    t.Watch("camera", [&] { return io->cameraIntro->isPlaying(); });
    t.Watch("first alpha", [&] { return Renderer(topNumbers[0]).color.a > 0; });
    t.Watch("risen", [&] { return Renderer(topNumbers[0]).color.a == 1; });
    t.Watch("music", [&] { return io->gameMusicSource->isPlaying(); });
    t.Watch("sequence set", [&] { return ColorOf("SequenceArrowA") == Color::White(); });
    t.Watch("finished", [&] { return io->isIntroFinished; });
    // Records "start" at the frame in which the intro began. Without this call the first Observe
    // would come one frame later and the spans measured from "start" would be one frame short.
    t.Observe(start);
    ASSERT_TRUE(Run(t, [&] { return io->isIntroFinished; }));

    // At 30 frames a second 0.08 s is 2.4 frames and rounds up to 3, 0.4 s is 12, and 0.05 s is
    // 1.5 and rounds up to 2. The camera is thus due 15 frames after the start.
    const int toBuildup = WaitFrames(0.08), toCamera = WaitFrames(0.4), perStep = WaitFrames(0.05);
    const int sequenceFade = FadeSteps(arrow, Color::White(), 5, [](float a) { return a >= 0.9f; });
    const int boardFade = FadeSteps(frame, Color::White(), 1, [](float a) { return a >= 0.9f; });
    EXPECT_EQ(t.Between("start", "camera"), toBuildup + toCamera);
    // With the sound off the event must be absent, so Seen is compared in both rounds and the span
    // only when there is a sound; Between would give -1000 otherwise.
    EXPECT_EQ(t.Seen("buildup"), sound);
    if (sound) {
      EXPECT_EQ(t.Between("start", "buildup"), toBuildup);
    }
    EXPECT_EQ(t.Between("camera", "first alpha"), perStep);
    // Forty steps of 2 frames make the rise 80 frames long, with the first visible alpha after the
    // first 2.
    EXPECT_EQ(t.Between("camera", "risen"), 40 * perStep);
    EXPECT_EQ(t.Seen("music"), sound);
    if (sound) {
      EXPECT_EQ(t.Between("risen", "music"), 0);
    }
    EXPECT_EQ(t.Between("risen", "sequence set"), sequenceFade);
    EXPECT_EQ(t.Between("sequence set", "finished"), boardFade);
  }
}

// Plays the whole outro twice, once with sound and all three stars, once silent with one star
// missing. The timeline gives the spans, while checks that hold for a single frame only run inside
// the loop's `done` callback.
TEST_F(IntroOutroTimelineTest, OutroStepsSoundsStarsAndPulse) {
  struct Case {
    bool sound;
    int stars;
  };
  for (const Case& c : {Case{true, 3}, Case{false, 2}}) {
    SCOPED_TRACE(testing::Message() << (c.sound ? "sound on, " : "sound off, ") << c.stars << " stars");
    GlobalGameData::PlayerStatus->isSoundOn = c.sound;
    // The counter belongs to the fixture and survives Load, so a second round would otherwise see
    // "finished" at once.
    outroFinished = 0;
    Load(Mode::NORMAL, 3, std::vector<std::int32_t>(9, 0));
    EarnStars(c.stars);
    io->gameMusicSource->loop = true;  // as the scene's music does
    RunIntro();
    ASSERT_EQ(io->gameMusicSource->isPlaying(), c.sound);
    // Taken after the intro and before the outro starts, because the tops' fade begins from the
    // colours in which the intro left them.
    const Color frame = Renderer(topFrames[0]).color;
    const Color numberShadow = Renderer(topNumberShadows[0]).color, shadow = Renderer(&Obj("Shadow")).color;

    Timeline t;
    std::map<std::string, Color> panelStart;
    t.Watch("won sound", [&] { return Playing(io->commonAudioSource, io->gameWonClip); });
    t.Watch("music stopped", [&] { return !io->gameMusicSource->isPlaying(); });
    t.Watch("effect on", [&] { return io->gameWonParticles->emissionEnabled; });
    // Emission is also off before the effect begins, so the condition has to wait for "effect on".
    // That event is watched just above and is therefore already up to date in the same Observe.
    t.Watch("effect off", [&] { return t.Seen("effect on") && !io->gameWonParticles->emissionEnabled; });
    // Besides detecting the panel, this condition stores its colours in the frame it appears,
    // before the first fade-in step. They are the starting values for the multiplier 4 check made
    // when the columns are gone.
    t.Watch("panel", [&] {
      if (!engine::Find("GameResult")) return false;
      for (const char* name : {"GameResultText", "EarnedStarBack1", "EarnedStar1", "GameResultHighlight",
                               "NextLevelIcon", "NextLevelButton", "StarCountIcon"})
        panelStart[name] = ColorOf(name);
      return true;
    });
    t.Watch("builddown", [&] { return io->columnBuilddown->isPlaying(); });
    t.Watch("sunk", [&] { return engine::Find("GameColumns") == nullptr; });
    // Find comes first so that the colour is not looked up while the panel is still absent.
    t.Watch("result set", [&] { return engine::Find("GameResult") && ColorOf("GameResultText") == Constants::GREY; });
    for (int i = 0; i < 3; ++i) {
      const std::string star = "Star" + std::to_string(3 - i);
      // The name is captured by value because `star` ends with each pass of the loop while the
      // condition lives on in the timeline. Index 0 gives Star3, 1 gives Star2 and 2 gives Star1,
      // the order in which the counter empties.
      t.Watch(star, [star] { return ColorOf(star) == Color::Clear(); });
    }
    t.Watch("finished", [&] { return outroFinished > 0; });
    t.Watch("pulse", [&] { return engine::Find("NextLevelIcon") && Obj("NextLevelIcon").transform.localScale.x > 1; });
    for (const char* name : {"Star1", "Star2", "Star3"}) Get<engine::Graphic>(name).color = Color::White();

    // Each star: its sound, the effect at its place and turn, and the pulse of its earned star.
    std::vector<std::string> starEvents;
    std::vector<float> widest(3, 0);
    auto watchStars = [&] {
      for (int i = 0; i < c.stars; ++i) {
        const std::string star = "Star" + std::to_string(3 - i);
        // The size test makes the block run once per star and in order: star i is examined only
        // when exactly i stars came before it. As this runs right after Observe, the values read
        // belong to the frame in which the star was cleared.
        if (t.Seen(star) && starEvents.size() == std::size_t(i)) {
          starEvents.push_back(star);
          EXPECT_EQ(io->StarParticle->transform().localPosition, io->starParticlePositions[std::size_t(i)]) << star;
          // A quaternion and its negative describe the same rotation, so the absolute value of the
          // dot product is compared with 1.
          EXPECT_NEAR(std::fabs(glm::dot(io->StarParticle->transform().localRotation,
                                         io->starParticleRotations[std::size_t(i)])), 1.0f, 1e-6) << star;
          EXPECT_TRUE(io->StarParticle->emissionEnabled) << star;
          EXPECT_EQ(Playing(io->commonAudioSource, io->starEarnedClip), c.sound) << star;
          if (c.sound) {
            EXPECT_FLOAT_EQ(io->commonAudioSource->volume, 0.65f);
          }
          // One of the fifteen steps towards yellow, with multiplier 10.
          EXPECT_EQ(io->toBlackStar[std::size_t(i)]->color,
                    Utils::Step(Constants::BLACK_STAR, Constants::TO_YELLOW_STAR, 10)) << star;
        }
        const std::string earned = "EarnedStar" + std::to_string(i + 1);
        if (engine::Find(earned))
          widest[std::size_t(i)] = std::max(widest[std::size_t(i)], Obj(earned).transform.localScale.x);
      }
    };
    bool sunkChecked = false;
    const long start = engine.frameCount();
    StartOutro(0);
    t.Observe(start);
    ASSERT_TRUE(Run(t, [&] {
      watchStars();
      // The colours are comparable only in this very frame, since each later step moves them on;
      // the flag keeps the check from running again.
      if (t.Seen("sunk") && !sunkChecked) {
        sunkChecked = true;
        // The result panel's first fade-in step ran in the frame the board went: multiplier 4.
        const std::pair<const char*, Color> targets[] = {
            {"GameResultText", Constants::GREY},
            {"EarnedStarBack1", Color::Bytes(103, 115, 77, 130)},
            {"EarnedStar1", Constants::BLACK_STAR},
            {"GameResultHighlight", Constants::HIGHLIGHT_SCORE},
            {"NextLevelIcon", Color::Bytes(255, 240, 155, 115)},
            {"NextLevelButton", Color::Bytes(150, 150, 150, 185)},
            {"StarCountIcon", Constants::TO_YELLOW_STAR},
        };
        for (const auto& [name, target] : targets)
          EXPECT_EQ(ColorOf(name), Utils::Step(panelStart.at(name), target, 4)) << name;
      }
      return t.Seen("pulse");
    }));
    // At 30 frames a second this is more than six seconds beyond the first pulse, enough time for
    // a second finish call to show in the counter.
    engine.RunFrames(200);
    EXPECT_EQ(outroFinished, 1);  // raised once

    // The tops' fade lasts until the first frame's opacity is at most 0.01. The other ramps run
    // for the same number of steps, which is why topsFade also predicts where the shadows stop.
    const int topsFade = FadeSteps(frame, Color::Clear(), 2, [](float a) { return a <= 0.01f; });
    EXPECT_EQ(t.Seen("won sound"), c.sound);
    EXPECT_EQ(t.Between("effect on", "effect off"), WaitFrames(0.7));
    EXPECT_EQ(t.Between("effect off", "panel"), topsFade);
    EXPECT_EQ(t.Seen("builddown"), c.sound);
    if (c.sound) {
      EXPECT_EQ(t.Between("effect on", "won sound"), 0);
      EXPECT_EQ(t.Between("effect on", "music stopped"), 0);
      EXPECT_EQ(t.Between("panel", "builddown"), 0);
    }
    // The number shadows and "Shadow" keep where the tops' fade left them.
    EXPECT_EQ(Renderer(topNumberShadows[0]).color, Ramped(numberShadow, Color::Clear(), 2, topsFade));
    EXPECT_EQ(Renderer(&Obj("Shadow")).color, Ramped(shadow, Color::Clear(), 2, topsFade));
    // Each 0.015 s wait still takes a whole frame, so the 43 sinking steps last 43 frames. All
    // targets are zero here; a higher target adds steps.
    EXPECT_EQ(t.Between("panel", "sunk"), 43 * WaitFrames(0.015));
    EXPECT_EQ(t.Between("sunk", "result set"), 50 * WaitFrames(0.001));
    // One star takes 15 frames for the yellow steps, 5 for 0.15 s and 15 for 0.5 s, 35 in all.
    const int perStar = 15 * WaitFrames(0.0001) + WaitFrames(0.15) + WaitFrames(0.5);
    for (int i = 0; i < 3; ++i) {
      const std::string star = "Star" + std::to_string(3 - i);
      // Stars not earned are cleared with the whole counter once the awards are over.
      EXPECT_EQ(t.Between("result set", star), perStar * std::min(i, c.stars)) << star;
      if (i < c.stars) {
        EXPECT_NEAR(widest[std::size_t(i)], 1.2f, 1e-4) << star;  // its earned star pulsed once
        EXPECT_EQ(Obj("EarnedStar" + std::to_string(i + 1)).transform.localScale.x, 1) << star;
      }
    }
    EXPECT_EQ(starEvents.size(), std::size_t(c.stars));
    EXPECT_EQ(t.Between("result set", "finished"), perStar * c.stars);
    EXPECT_EQ(t.Between("finished", "pulse"), WaitFrames(0.5));
  }
}

}  // namespace

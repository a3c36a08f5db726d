/*
 * Turns JSON text into clips and animator controllers, and refuses bad input with an
 * AnimationLoadError that names the file and the key. ParseAnimationClip reads length and loop
 * first, because curves and events depend on them. ParseAnimatorController reads parameters and
 * states before transitions, which store both as indices. Reader holds the basic checks, and the
 * Read functions build the path of the value at hand for its messages. Clips come from the
 * caller's resolver, and ReadAnimationAsset fetches the text of a file separately.
 */
#include "engine/animation/animation_loader.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <nlohmann/json.hpp>
#include <sstream>

namespace ps {

namespace {

using Json = nlohmann::json;

// Used when a transition gives no duration; an explicit 0 is kept as 0.
constexpr float kDefaultTransitionSeconds = 0.12f;
// A key a hair past the clip's end still counts as on it (lengths are typed by hand).
constexpr float kTimeSlack = 1e-4f;

// Walks a parsed document, keeping the file name for messages.
class Reader {
 public:
  // Keeps a reference, so the name must outlive the reader. Both parse functions pass their own
  // parameter, which does.
  explicit Reader(const std::string& file) : file_(file) {}

  // Being noreturn, it lets checks fall through to the good case, and lets ReadMode and
  // ReadParameterType end without a return value.
  [[noreturn]] void Fail(const std::string& key, std::string_view problem) const {
    throw AnimationLoadError(fmt::format("{}: {}: {}", file_, key, problem));
  }

  Json Parse(std::string_view text) const {
    try {
      return Json::parse(text.begin(), text.end());
    } catch (const Json::parse_error& e) {
      // There is no key to name yet, so the byte position stands in its place in the message.
      Fail(fmt::format("(byte {})", e.byte), "not valid JSON");
    }
  }

  // Returns its argument, as Array does, so that a check can wrap the expression that fetches the
  // value.
  const Json& Object(const Json& v, const std::string& key) const {
    if (!v.is_object()) Fail(key, "must be an object");
    return v;
  }
  const Json& Array(const Json& v, const std::string& key) const {
    if (!v.is_array()) Fail(key, "must be a list");
    return v;
  }
  // Refuses keys outside `known`, so that a misspelt key is an error rather than a silent default.
  void OnlyKeys(const Json& obj, const std::string& at, std::initializer_list<std::string_view> known) const {
    for (const auto& [k, v] : obj.items())
      if (std::find(known.begin(), known.end(), k) == known.end()) Fail(Join(at, k), "unknown key");
  }
  // The pointer leads into obj and lasts only as long as the document. A key holding null is
  // present, not absent: "loop": null gets past this and then fails in Bool.
  const Json* Optional(const Json& obj, const char* key) const {
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
  }
  const Json& Required(const Json& obj, const char* key, const std::string& at) const {
    const Json* v = Optional(obj, key);
    if (!v) Fail(Join(at, key), "missing");
    return *v;
  }
  float Number(const Json& v, const std::string& key) const {
    if (!v.is_number()) Fail(key, "must be a number");
    const double d = v.get<double>();
    // Tested on the double, before narrowing to float. Exactly 1e6 or -1e6 still passes.
    if (!std::isfinite(d) || std::fabs(d) > 1e6) Fail(key, "must be a finite number of sensible size");
    return static_cast<float>(d);
  }
  float NonNegative(const Json& v, const std::string& key) const {
    const float f = Number(v, key);
    if (f < 0) Fail(key, "must not be negative");
    return f;
  }
  bool Bool(const Json& v, const std::string& key) const {
    if (!v.is_boolean()) Fail(key, "must be true or false");
    return v.get<bool>();
  }
  std::string String(const Json& v, const std::string& key) const {
    // Empty strings are refused here, so names of states, parameters, clips and events need no
    // check of their own.
    if (!v.is_string() || v.get_ref<const std::string&>().empty()) Fail(key, "must be a non-empty string");
    return v.get<std::string>();
  }

  // Top-level keys come with an empty path and stand alone, as in "length"; deeper ones are
  // joined, as in "states[0].clip".
  static std::string Join(const std::string& at, std::string_view key) {
    return at.empty() ? std::string(key) : fmt::format("{}.{}", at, key);
  }
  static std::string Index(const std::string& at, size_t i) { return fmt::format("{}[{}]", at, i); }

 private:
  const std::string& file_;
};

// ---- Clips -----------------------------------------------------------------------------------------------

Vec3Curve ReadCurve(const Reader& r, const Json& v, const std::string& at, const AnimationClip& clip) {
  r.Array(v, at);
  // An empty list is refused because an empty curve already means that the channel stays at rest;
  // leaving the key out says that.
  if (v.empty()) r.Fail(at, "needs at least one key");
  std::vector<CurveKey> keys;
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string key = Reader::Index(at, i);
    const Json& k = r.Array(v[i], key);
    if (k.size() != 4) r.Fail(key, "a key is [seconds, x, y, z]");
    const float t = r.NonNegative(k[0], key + "[0]");
    if (t > clip.length + kTimeSlack) r.Fail(key + "[0]", fmt::format("is past the clip's length {}", clip.length));
    // Strictly increasing: a second key at 0.5 after one at 0.5 is refused, so no two neighbours
    // have a zero span between them.
    if (!keys.empty() && t <= keys.back().time) r.Fail(key + "[0]", "keys must be in increasing time");
    keys.push_back({t, Vec3{r.Number(k[1], key + "[1]"), r.Number(k[2], key + "[2]"), r.Number(k[3], key + "[3]")}});
  }
  // The second argument is the wrap period, 0 for a clip that does not loop. It follows the clip's
  // own flag; a state's loop override in ReadStates does not alter the curves.
  return Vec3Curve(std::move(keys), clip.loop ? clip.length : 0.0f);
}

// Reads one joint's channels. The clip is passed for its length and loop, which must be set by
// now.
JointTrack ReadTrack(const Reader& r, const std::string& joint, const Json& v, const AnimationClip& clip) {
  const std::string at = "joints." + joint;
  r.Object(v, at);
  r.OnlyKeys(v, at, {"rotation", "position", "scale"});
  JointTrack track{joint, {}, {}, {}};
  if (const Json* c = r.Optional(v, "rotation")) track.rotation = ReadCurve(r, *c, at + ".rotation", clip);
  if (const Json* c = r.Optional(v, "position")) track.position = ReadCurve(r, *c, at + ".position", clip);
  if (const Json* c = r.Optional(v, "scale")) track.scale = ReadCurve(r, *c, at + ".scale", clip);
  // Catches an empty object, which would otherwise add a track that only writes rest values.
  if (track.rotation.empty() && track.position.empty() && track.scale.empty()) r.Fail(at, "animates nothing");
  return track;
}

void ReadEvents(const Reader& r, const Json& v, AnimationClip& clip) {
  r.Array(v, "events");
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = Reader::Index("events", i);
    r.Object(v[i], at);
    r.OnlyKeys(v[i], at, {"time", "name"});
    const float t = r.NonNegative(r.Required(v[i], "time", at), at + ".time");
    if (t > clip.length + kTimeSlack) r.Fail(at + ".time", fmt::format("is past the clip's length {}", clip.length));
    // Clamped, so that the slack never leaves an event past the end: on a 1 second clip, 1.00005
    // is accepted and stored as 1.
    clip.events.push_back({std::min(t, clip.length), r.String(r.Required(v[i], "name", at), at + ".name")});
  }
  // Events may be written in any order, but the clip promises them sorted. The stable sort keeps
  // events at the same time in the order of the file.
  std::stable_sort(clip.events.begin(), clip.events.end(), [](auto& a, auto& b) { return a.time < b.time; });
}

// ---- Controllers -------------------------------------------------------------------------------------------

ParameterType ReadParameterType(const Reader& r, const Json& v, const std::string& at) {
  const std::string s = r.String(v, at);
  if (s == "float") return ParameterType::Float;
  if (s == "int") return ParameterType::Int;
  if (s == "bool") return ParameterType::Bool;
  if (s == "trigger") return ParameterType::Trigger;
  r.Fail(at, fmt::format("\"{}\" is not float, int, bool or trigger", s));
}

void ReadParameters(const Reader& r, const Json& v, AnimatorController& c) {
  r.Array(v, "parameters");
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = Reader::Index("parameters", i);
    r.Object(v[i], at);
    r.OnlyKeys(v[i], at, {"name", "type", "default"});
    AnimatorParameter p;
    p.name = r.String(r.Required(v[i], "name", at), at + ".name");
    // Conditions find a parameter by name, so a second one with the same name could not be told
    // apart.
    if (c.FindParameter(p.name) >= 0) r.Fail(at + ".name", fmt::format("\"{}\" is defined twice", p.name));
    p.type = ReadParameterType(r, r.Required(v[i], "type", at), at + ".type");
    // Without a default the parameter keeps the value AnimatorParameter starts with.
    if (const Json* d = r.Optional(v[i], "default")) {
      const std::string key = at + ".default";
      if (p.type == ParameterType::Float) p.defaultFloat = r.Number(*d, key);
      // The number goes through the same size check as a float, so an int default beyond a million
      // is an error before it could saturate.
      if (p.type == ParameterType::Int) p.defaultInt = SaturateToInt32(r.Number(*d, key));
      if (p.type == ParameterType::Bool) p.defaultBool = r.Bool(*d, key);
      // Refused whatever the value, even false, since a trigger has no default to set.
      if (p.type == ParameterType::Trigger) r.Fail(key, "a trigger starts unset");
    }
    // The position in this list is the index that conditions store, so the order must not change
    // once transitions are read.
    c.parameters.push_back(std::move(p));
  }
}

void ReadStates(const Reader& r, const Json& v, AnimatorController& c, const ClipResolver& clips) {
  r.Array(v, "states");
  // A controller needs a default state, so an empty list could never be completed.
  if (v.empty()) r.Fail("states", "needs at least one state");
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = Reader::Index("states", i);
    r.Object(v[i], at);
    r.OnlyKeys(v[i], at, {"name", "clip", "speed", "loop"});
    AnimatorState s;
    s.name = r.String(r.Required(v[i], "name", at), at + ".name");
    // ReadTransitions takes "*" in "from" as any state, so a state of that name could not be
    // addressed there.
    if (s.name == "*") r.Fail(at + ".name", "\"*\" stands for any state");
    if (c.FindState(s.name) >= 0) r.Fail(at + ".name", fmt::format("\"{}\" is defined twice", s.name));
    const std::string clipName = r.String(r.Required(v[i], "clip", at), at + ".clip");
    // An empty resolver is allowed and finds nothing, which makes the first state fail with the
    // error below.
    s.clip = clips ? clips(clipName) : nullptr;
    if (!s.clip) r.Fail(at + ".clip", fmt::format("no clip named \"{}\"", clipName));
    // A speed of 0 is accepted, a negative one is not.
    if (const Json* sp = r.Optional(v[i], "speed")) s.speed = r.NonNegative(*sp, at + ".speed");
    // The clip's flag comes first and an explicit "loop" replaces it, so a state can hold a
    // looping clip at its end or repeat one that does not loop.
    s.loop = s.clip->loop;
    if (const Json* l = r.Optional(v[i], "loop")) s.loop = r.Bool(*l, at + ".loop");
    c.states.push_back(std::move(s));
  }
}

// Turns a name into the state's index. It finds only states already read, so ReadStates must have
// finished.
int ReadStateName(const Reader& r, const Json& v, const std::string& at, const AnimatorController& c) {
  const std::string name = r.String(v, at);
  const int state = c.FindState(name);
  if (state < 0) r.Fail(at, fmt::format("no state named \"{}\"", name));
  return state;
}

ConditionMode ReadMode(const Reader& r, const Json* v, const std::string& at, ParameterType type) {
  // A missing mode means "if", which suits a bool or a trigger. For a float or an int the mode
  // must be given, or the type check below fails.
  const std::string s = v ? r.String(*v, at) : "if";
  struct Entry {
    const char* name;
    ConditionMode mode;
    bool forFloat, forInt, forBool, forTrigger;
  };
  // Each row says which parameter types a mode fits. A float takes only greater and less; equals
  // and notEqual are for ints, and a trigger takes only "if".
  static constexpr Entry kModes[] = {
      {"if", ConditionMode::If, false, false, true, true},
      {"ifNot", ConditionMode::IfNot, false, false, true, false},
      {"greater", ConditionMode::Greater, true, true, false, false},
      {"less", ConditionMode::Less, true, true, false, false},
      {"equals", ConditionMode::Equals, false, true, false, false},
      {"notEqual", ConditionMode::NotEqual, false, true, false, false},
  };
  for (const Entry& e : kModes) {
    if (s != e.name) continue;
    const bool fits = (type == ParameterType::Float && e.forFloat) || (type == ParameterType::Int && e.forInt) ||
                      (type == ParameterType::Bool && e.forBool) || (type == ParameterType::Trigger && e.forTrigger);
    // A known mode on the wrong type gets its own message, apart from the one for a misspelt mode
    // at the end.
    if (!fits) r.Fail(at, fmt::format("\"{}\" does not apply to this parameter's type", s));
    return e.mode;
  }
  r.Fail(at, fmt::format("\"{}\" is not if, ifNot, greater, less, equals or notEqual", s));
}

AnimatorCondition ReadCondition(const Reader& r, const Json& v, const std::string& at, const AnimatorController& c) {
  r.Object(v, at);
  r.OnlyKeys(v, at, {"parameter", "mode", "threshold"});
  const std::string name = r.String(r.Required(v, "parameter", at), at + ".parameter");
  AnimatorCondition cond;
  cond.parameter = c.FindParameter(name);
  if (cond.parameter < 0) r.Fail(at + ".parameter", fmt::format("no parameter named \"{}\"", name));
  // The type is needed before the mode, since it decides which modes are allowed.
  const ParameterType type = c.parameters[static_cast<size_t>(cond.parameter)].type;
  cond.mode = ReadMode(r, r.Optional(v, "mode"), at + ".mode", type);
  const bool compares = cond.mode != ConditionMode::If && cond.mode != ConditionMode::IfNot;
  // Required for the four comparing modes, where a silent 0 could hide a forgotten key. With "if"
  // and "ifNot" a threshold is not read.
  if (compares) cond.threshold = r.Number(r.Required(v, "threshold", at), at + ".threshold");
  return cond;
}

void ReadTransitions(const Reader& r, const Json& v, AnimatorController& c) {
  r.Array(v, "transitions");
  for (size_t i = 0; i < v.size(); ++i) {
    const std::string at = Reader::Index("transitions", i);
    r.Object(v[i], at);
    r.OnlyKeys(v[i], at, {"from", "to", "duration", "exitTime", "conditions"});
    AnimatorTransition t;
    const Json& from = r.Required(v[i], "from", at);
    // Only "from" may be "*". In "to" it goes to ReadStateName, which fails because no state can
    // have that name.
    t.from = from == "*" ? AnimatorTransition::kAnyState : ReadStateName(r, from, at + ".from", c);
    t.to = ReadStateName(r, r.Required(v[i], "to", at), at + ".to", c);
    t.duration = kDefaultTransitionSeconds;
    if (const Json* d = r.Optional(v[i], "duration")) t.duration = r.NonNegative(*d, at + ".duration");
    if (const Json* e = r.Optional(v[i], "exitTime")) {
      // A separate flag records that the key was given, so an exitTime of 0 differs from none at
      // all.
      t.hasExitTime = true;
      t.exitTime = r.NonNegative(*e, at + ".exitTime");
    }
    if (const Json* conds = r.Optional(v[i], "conditions")) {
      r.Array(*conds, at + ".conditions");
      for (size_t k = 0; k < conds->size(); ++k)
        t.conditions.push_back(ReadCondition(r, (*conds)[k], Reader::Index(at + ".conditions", k), c));
    }
    // Without either it would be taken on every frame.
    if (!t.hasExitTime && t.conditions.empty()) r.Fail(at, "needs conditions or an exitTime");
    c.transitions.push_back(std::move(t));
  }
}

}  // namespace

AnimationClip ParseAnimationClip(std::string_view text, const std::string& fileName, std::string clipName) {
  const Reader r(fileName);
  const Json doc = r.Parse(text);
  r.Object(doc, "(document)");
  // The path is empty at the top level, so an unknown key is named without a prefix.
  r.OnlyKeys(doc, "", {"length", "loop", "joints", "events"});
  AnimationClip clip;
  clip.name = std::move(clipName);
  clip.length = r.NonNegative(r.Required(doc, "length", ""), "length");
  // NonNegative lets 0 through, but ClipTime takes the remainder by this length, and a zero length
  // would give NaN there.
  if (clip.length <= 0) r.Fail("length", "must be above 0");
  // Read before the joints, because ReadCurve takes the wrap period from it.
  if (const Json* l = r.Optional(doc, "loop")) clip.loop = r.Bool(*l, "loop");
  const Json& joints = r.Object(r.Required(doc, "joints", ""), "joints");
  // The JSON library keeps object keys sorted, so tracks come out in order of joint name and not
  // as written. An empty "joints" gives a clip without tracks, which can still carry events.
  for (const auto& [joint, channels] : joints.items()) clip.tracks.push_back(ReadTrack(r, joint, channels, clip));
  if (const Json* e = r.Optional(doc, "events")) ReadEvents(r, *e, clip);
  return clip;
}

AnimatorController ParseAnimatorController(std::string_view text, const std::string& fileName,
                                           std::string controllerName, const ClipResolver& clips) {
  const Reader r(fileName);
  const Json doc = r.Parse(text);
  r.Object(doc, "(document)");
  r.OnlyKeys(doc, "", {"defaultState", "parameters", "states", "transitions"});
  AnimatorController c;
  c.name = std::move(controllerName);
  // Must come before the transitions: ReadCondition looks parameters up in the controller built so
  // far.
  if (const Json* p = r.Optional(doc, "parameters")) ReadParameters(r, *p, c);
  ReadStates(r, r.Required(doc, "states", ""), c, clips);
  // Resolved after the states, wherever the key stands in the file, so it ends up as a valid
  // index.
  c.defaultState = ReadStateName(r, r.Required(doc, "defaultState", ""), "defaultState", c);
  if (const Json* t = r.Optional(doc, "transitions")) ReadTransitions(r, *t, c);
  return c;
}

std::string ReadAnimationAsset(const std::string& path) {
  // Binary mode keeps the bytes as they are on disk, so the byte position in a parse error matches
  // the file.
  std::ifstream in(path, std::ios::binary);
  // Uses the same error type and message form as bad content, so a caller can handle both in one
  // place. An empty file opens without error and is refused later as invalid JSON.
  if (!in) throw AnimationLoadError(fmt::format("{}: (file): cannot be read", path));
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace ps

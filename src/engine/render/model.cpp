/*
 * Turns JSON model files into trees of nodes with merged meshes and materials, and spawns those
 * trees as game objects. Load parses a file into a Definition, with its base already copied in,
 * and the Read functions check each value and throw ModelError naming the file and key path. Build
 * walks the definition's parts through ModelAssembler, or hands a character's look to
 * BuildCharacterNodes, and Get keeps the result by name. Colours stay as text in definitions and
 * become vertex colours during a build, so a palette switch discards built models but keeps
 * definitions. Two name stacks stop endless recursion: loading_ for chains of bases, building_ for
 * models included as parts.
 */
#include "engine/render/model.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <glm/gtc/matrix_transform.hpp>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>
#include <tuple>

#include "engine/render/camera.h"
#include "engine/render/character_builder.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shapes.h"

namespace ps {

using nlohmann::json;

namespace {

// Triangle budgets per model kind, handed out by TriangleBudget. Build counts triangles but does
// not compare them with these.
constexpr int kItemBudget = 400;
constexpr int kFurnitureBudget = 1500;
constexpr int kCharacterBudget = 3000;
constexpr int kFloorBudget = 800;
constexpr float kDefaultRoughness = 0.65f;
// Colour names may refer to other names; this deep is surely a loop.
constexpr int kMaxColorDepth = 8;

// Where a value sits, for error messages: the file and the key path inside it.
struct Where {
  // A reference, passed on by At, so the file name must outlive every Where made from it.
  const std::string& file;
  std::string path;
  // Extends the path by a key: "parts[2]" and "size" give "parts[2].size", while an empty path
  // gives just "size".
  Where At(std::string_view key) const {
    return {file, path.empty() ? std::string(key) : path + "." + std::string(key)};
  }
  Where At(size_t index) const { return {file, path + "[" + std::to_string(index) + "]"}; }
  // Throws on both paths, and being noreturn lets callers use a value straight after the check
  // that guards it.
  [[noreturn]] void Fail(std::string_view what) const {
    throw ModelError(path.empty() ? fmt::format("{}: {}", file, what) : fmt::format("{}: {}: {}", file, path, what));
  }
};

float ReadNumber(const json& j, const Where& w) {
  if (!j.is_number()) w.Fail("expected a number");
  const double v = j.get<double>();
  if (!std::isfinite(v)) w.Fail("expected a finite number");
  return static_cast<float>(v);
}

// The fallback stands in for an absent key only. A key that is present with null or a string is an
// error, not a default.
float NumberOr(const json& obj, const char* key, float fallback, const Where& w) {
  auto it = obj.find(key);
  return it == obj.end() ? fallback : ReadNumber(*it, w.At(key));
}

int IntOr(const json& obj, const char* key, int fallback, int lo, int hi, const Where& w) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_number_integer()) w.At(key).Fail("expected a whole number");
  // Read as 64 bits so that the range check comes before the narrowing to int.
  const int64_t v = it->get<int64_t>();
  if (v < lo || v > hi) w.At(key).Fail(fmt::format("expected {} .. {}", lo, hi));
  return static_cast<int>(v);
}

// For lengths without a sensible default: absent, zero and negative values all fail.
float Required(const json& obj, const char* key, const Where& w) {
  auto it = obj.find(key);
  if (it == obj.end()) w.At(key).Fail("missing");
  const float v = ReadNumber(*it, w.At(key));
  if (v <= 0) w.At(key).Fail("expected a positive length");
  return v;
}

template <int N>
glm::vec<N, float> ReadVector(const json& j, const Where& w) {
  // A missing key reaches this as a null value from some callers. Null is not an array, so it
  // fails here with the same message as a list of the wrong length.
  if (!j.is_array() || j.size() != N) w.Fail(fmt::format("expected {} numbers", N));
  glm::vec<N, float> v;
  for (int i = 0; i < N; ++i) v[i] = ReadNumber(j[static_cast<size_t>(i)], w.At(static_cast<size_t>(i)));
  return v;
}

std::vector<Vec2> ReadPoints(const json& j, const Where& w) {
  if (!j.is_array() || j.size() < 2) w.Fail("expected a list of [a, b] points");
  std::vector<Vec2> points;
  for (size_t i = 0; i < j.size(); ++i) points.push_back(ReadVector<2>(j[i], w.At(i)));
  return points;
}

std::string StringOr(const json& obj, const char* key, std::string fallback, const Where& w) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_string()) w.At(key).Fail("expected a string");
  return it->get<std::string>();
}

bool BoolOr(const json& obj, const char* key, bool fallback, const Where& w) {
  auto it = obj.find(key);
  if (it == obj.end()) return fallback;
  if (!it->is_boolean()) w.At(key).Fail("expected true or false");
  return it->get<bool>();
}

// Accepts exactly '#' and six hex digits, in either case. Anything else gives nullopt rather than
// an error, which is how callers tell a literal colour from a colour name.
std::optional<Color> ParseHex(std::string_view text) {
  if (text.size() != 7 || text[0] != '#') return std::nullopt;
  uint32_t rgb = 0;
  for (char ch : text.substr(1)) {
    const int digit = std::isdigit(static_cast<unsigned char>(ch)) ? ch - '0'
                      : (ch >= 'a' && ch <= 'f')                   ? ch - 'a' + 10
                      : (ch >= 'A' && ch <= 'F')                   ? ch - 'A' + 10
                                                                   : -1;
    if (digit < 0) return std::nullopt;
    // Each digit shifts the earlier ones up by four bits: "1A" goes 0, 1, then 1 * 16 + 10 = 26.
    rgb = rgb * 16 + static_cast<uint32_t>(digit);
  }
  return Color::Hex(rgb);
}

// The real path is used for opening and shownName for messages, so errors read the same wherever
// the asset directory lies.
json ReadJsonFile(const std::string& path, const std::string& shownName) {
  std::ifstream in(path);
  if (!in) throw ModelError(fmt::format("{}: cannot be read", shownName));
  std::stringstream text;
  text << in.rdbuf();
  try {
    return json::parse(text.str());
  } catch (const json::parse_error& e) {
    // Turned into a ModelError so that callers have one exception type to catch for unreadable and
    // malformed files alike.
    throw ModelError(fmt::format("{}: not valid JSON: {}", shownName, e.what()));
  }
}

// ReadPart checks against this list before ReadShape, whose chain of branches has no error case at
// its end. A new shape needs an entry here, a branch in ReadShape and one in BuildShape.
const std::set<std::string, std::less<>> kShapes = {"roundedBox", "capsule", "sphere", "icoSphere", "cylinder",
                                                    "cone",       "torus",   "lathe",  "extrusion", "plane",
                                                    "frame",      "group",   "model"};
// One list for all shapes: it catches misspelt keys, but a key that belongs to another shape, such
// as "tube" on a sphere, passes and is not read.
const std::set<std::string, std::less<>> kPartKeys = {
    "name",     "shape",     "color",         "position", "rotation", "scale",    "roughness",
    "emission", "opacity",   "outline",       "separate", "mirror",   "children", "size",
    "radius",   "topRadius", "height",        "tube",     "segments", "rings",    "subdivisions",
    "sides",    "bevel",     "bevelSegments", "profile",  "closed",   "rect",     "cornerRadius",
    "round",    "width",     "model",         "points",   "repeat"};

}  // namespace

// A part as read from its file; its colour names are resolved when the model is built.
struct PartDef {
  std::string name;
  std::string shape = "group";
  std::string where;  // the part's key path, for errors found while building
  Vec3 size{0};
  Vec2 rect{0};
  // Which of these count depends on the shape. ReadShape fills the ones its shape uses and the
  // rest keep their defaults.
  float radius = 0, topRadius = -1, height = 0, tube = 0, bevel = 0, cornerRadius = 0, round = 0, width = 0;
  int segments = 0, rings = 0, subdivisions = 1, sides = 12, bevelSegments = 2;
  bool closed = false;
  std::vector<Vec2> points;
  std::string model;
  std::string color;                                 // empty: the parent's
  std::string emission;                              // empty: the parent's
  float roughness = -1, opacity = -1, outline = -1;  // negative: the parent's
  Vec3 position{0}, rotation{0}, scale{1};
  bool separate = false;
  bool mirrorX = false, mirrorZ = false;
  int repeat = 1;  // copies, each moved and turned by one more step than the last
  Vec3 repeatMove{0}, repeatRotate{0};
  std::vector<PartDef> children;
};

// One model file after Load, with its base's values copied in, so that nothing needs to look the
// base up again.
struct ModelLibrary::Definition {
  std::string file;
  ModelKind kind = ModelKind::Item;
  // Zero means the file and its bases gave none, since Load refuses values that are not positive.
  float nest = 0;
  // Each value is a hex colour or another name, followed when the model is built.
  std::map<std::string, std::string, std::less<>> colors;
  std::vector<PartDef> parts;
  // Set by a "character" table in the file or a base. Build then uses look and leaves parts aside.
  bool character = false;
  std::map<std::string, std::string, std::less<>> look;
};

namespace {

// Steps of a pad's rounded corner unless the part says: one per 4 cm of radius, from one to four. A tile's
// corner of a few centimetres is a pixel or two from the playing camera, and floors are hundreds of tiles.
int CornerSteps(float radius) { return std::clamp(static_cast<int>(std::ceil(radius / 0.04f)), 1, 4); }

// Expects p.shape to be a known name already. A "group" matches no branch, as it has no shape
// values of its own.
void ReadShape(const json& j, PartDef& p, const Where& w) {
  const std::string& s = p.shape;
  if (s == "roundedBox") {
    // A missing key is passed on as null, so that ReadVector reports it with the key's path.
    p.size = ReadVector<3>(j.contains("size") ? j["size"] : json(), w.At("size"));
    if (glm::any(glm::lessThanEqual(p.size, Vec3{0}))) w.At("size").Fail("expected positive lengths");
    // The default radius is a fifth of the shortest side: a box of 1 x 0.5 x 0.2 gets 0.04.
    p.radius = NumberOr(j, "radius", std::min({p.size.x, p.size.y, p.size.z}) * 0.2f, w);
    p.segments = IntOr(j, "segments", 2, 1, 8, w);
  } else if (s == "capsule") {
    p.radius = Required(j, "radius", w);
    p.height = Required(j, "height", w);
    p.segments = IntOr(j, "segments", 12, 3, 64, w);
    p.rings = IntOr(j, "rings", 3, 1, 16, w);
  } else if (s == "sphere") {
    p.radius = Required(j, "radius", w);
    p.segments = IntOr(j, "segments", 14, 3, 64, w);
    p.rings = IntOr(j, "rings", 8, 2, 32, w);
  } else if (s == "icoSphere") {
    p.radius = Required(j, "radius", w);
    p.subdivisions = IntOr(j, "subdivisions", 1, 0, 4, w);
  } else if (s == "cylinder" || s == "cone") {
    p.radius = Required(j, "radius", w);
    p.height = Required(j, "height", w);
    // A cone is a cylinder whose top radius is 0, and a "topRadius" given for it is not read. A
    // cylinder without one gets straight sides.
    p.topRadius = s == "cone" ? 0 : NumberOr(j, "topRadius", p.radius, w);
    if (p.topRadius < 0) w.At("topRadius").Fail("expected 0 or more");
    p.bevel = NumberOr(j, "bevel", 0, w);
    p.bevelSegments = IntOr(j, "bevelSegments", 2, 1, 8, w);
    p.segments = IntOr(j, "segments", 16, 3, 64, w);
  } else if (s == "torus") {
    p.radius = Required(j, "radius", w);
    p.tube = Required(j, "tube", w);
    p.segments = IntOr(j, "segments", 20, 3, 64, w);
    p.sides = IntOr(j, "sides", 12, 3, 32, w);
  } else if (s == "lathe") {
    p.points = ReadPoints(j.contains("profile") ? j["profile"] : json(), w.At("profile"));
    for (size_t i = 0; i < p.points.size(); ++i)
      if (p.points[i].x < 0) w.At("profile").At(i).Fail("a profile point lies behind the axis");
    p.segments = IntOr(j, "segments", 16, 3, 64, w);
    p.closed = BoolOr(j, "closed", false, w);
  } else if (s == "extrusion") {
    // When both keys are given, "rect" wins and points stays empty, which is what BuildShape goes
    // by to choose the outline.
    if (j.contains("rect"))
      p.rect = ReadVector<2>(j["rect"], w.At("rect"));
    else if (j.contains("points"))
      p.points = ReadPoints(j["points"], w.At("points"));
    else
      w.Fail("an extrusion needs \"rect\" or \"points\"");
    p.cornerRadius = NumberOr(j, "cornerRadius", 0, w);
    p.round = NumberOr(j, "round", 0, w);
    p.height = Required(j, "height", w);
    p.bevel = NumberOr(j, "bevel", 0, w);
    p.bevelSegments = IntOr(j, "bevelSegments", 2, 1, 8, w);
  } else if (s == "plane" || s == "frame") {
    // For these two shapes "size" has two numbers and is kept in rect, unlike the three of a
    // rounded box.
    p.rect = ReadVector<2>(j.contains("size") ? j["size"] : json(), w.At("size"));
    p.radius = NumberOr(j, "radius", 0, w);
    // The default follows the radius just read: 0.1 gives 0.1 / 0.04 = 2.5, rounded up to 3 steps,
    // and 0 is raised to 1.
    p.segments = IntOr(j, "segments", CornerSteps(p.radius), 1, 8, w);
    if (s == "frame") p.width = Required(j, "width", w);
  } else if (s == "model") {
    p.model = StringOr(j, "model", "", w);
    if (p.model.empty()) w.At("model").Fail("missing");
  }
}

// Reads one part and, through itself, everything below it. Values are checked here, so what is
// left to fail while building is mainly colour names and included models.
PartDef ReadPart(const json& j, const Where& w) {
  if (!j.is_object()) w.Fail("expected an object");
  for (const auto& [key, value] : j.items())
    if (!kPartKeys.contains(key)) w.At(key).Fail("unknown key");
  PartDef p;
  p.where = w.path;
  p.name = StringOr(j, "name", "", w);
  // A part with a "model" key and no "shape" is an include. With neither, it is a group that just
  // holds children.
  p.shape = StringOr(j, "shape", j.contains("model") ? "model" : "group", w);
  if (!kShapes.contains(p.shape)) w.At("shape").Fail(fmt::format("unknown shape '{}'", p.shape));
  ReadShape(j, p, w);
  p.color = StringOr(j, "color", "", w);
  p.emission = StringOr(j, "emission", "", w);
  // The -1 stands for "not given". Zero is a real value, so Collect tests for 0 or more.
  p.roughness = NumberOr(j, "roughness", -1, w);
  p.opacity = NumberOr(j, "opacity", -1, w);
  p.outline = NumberOr(j, "outline", -1, w);
  if (j.contains("position")) p.position = ReadVector<3>(j["position"], w.At("position"));
  if (j.contains("rotation")) p.rotation = ReadVector<3>(j["rotation"], w.At("rotation"));
  // A single number scales all axes alike: 2 becomes (2, 2, 2).
  if (auto it = j.find("scale"); it != j.end())
    p.scale = it->is_number() ? Vec3{ReadNumber(*it, w.At("scale"))} : ReadVector<3>(*it, w.At("scale"));
  p.separate = BoolOr(j, "separate", false, w);
  const std::string mirror = StringOr(j, "mirror", "", w);
  // Checked in full because the two tests below look for single letters and would accept any text
  // that contains an x or a z.
  if (!mirror.empty() && mirror != "x" && mirror != "z" && mirror != "xz") w.At("mirror").Fail("expected x, z or xz");
  p.mirrorX = mirror.find('x') != std::string::npos;
  p.mirrorZ = mirror.find('z') != std::string::npos;
  if (auto it = j.find("repeat"); it != j.end()) {
    const Where r = w.At("repeat");
    if (!it->is_object()) r.Fail("expected { \"count\": n, \"move\": [x, y, z], \"rotate\": [x, y, z] }");
    // The count includes the part itself, so 1 means no extra copies.
    p.repeat = IntOr(*it, "count", 1, 1, 64, r);
    if (it->contains("move")) p.repeatMove = ReadVector<3>((*it)["move"], r.At("move"));
    if (it->contains("rotate")) p.repeatRotate = ReadVector<3>((*it)["rotate"], r.At("rotate"));
    // Node takes only the mirror signs from a copy's matrix, so the move and turn of a repeat
    // would be lost on a separate part.
    if (p.separate) r.Fail("a separate part cannot repeat; give each copy its own part");
  }
  if (auto it = j.find("children"); it != j.end()) {
    if (!it->is_array()) w.At("children").Fail("expected a list of parts");
    // The path grows with the nesting, as in "parts[0].children[1]", and each child keeps its own
    // for later errors.
    for (size_t i = 0; i < it->size(); ++i) p.children.push_back(ReadPart((*it)[i], w.At("children").At(i)));
  }
  return p;
}

// Makes the shape in the part's own space, before position, rotation and scale. Groups and models
// give an empty mesh.
MeshData BuildShape(const PartDef& p) {
  const std::string& s = p.shape;
  if (s == "roundedBox") return RoundedBox(p.size, p.radius, p.segments);
  if (s == "capsule") return Capsule(p.radius, p.height, p.segments, p.rings);
  if (s == "sphere") return UvSphere(p.radius, p.segments, p.rings);
  if (s == "icoSphere") return IcoSphere(p.radius, p.subdivisions);
  if (s == "cylinder" || s == "cone")
    return Cylinder(p.radius, p.topRadius, p.height, p.segments, p.bevel, p.bevelSegments);
  if (s == "torus") return Torus(p.radius, p.tube, p.segments, p.sides);
  if (s == "lathe") return Lathe(p.points, p.segments, p.closed);
  if (s == "extrusion") {
    // Empty points mean that the part gave "rect". cornerRadius acts on that rectangle alone,
    // while round below acts on either outline.
    std::vector<Vec2> outline = p.points.empty() ? RoundedRectOutline(p.rect, p.cornerRadius) : p.points;
    if (p.round > 0) outline = RoundCorners(outline, p.round);
    return Extrusion(outline, p.height, p.bevel, p.bevelSegments);
  }
  if (s == "plane") return RoundedPlane(p.rect, p.radius, p.segments);
  if (s == "frame") return RoundedFrame(p.rect, p.radius, p.width, p.segments);
  return {};
}

// Scales first, then turns, then moves. With scale 2, no rotation and position x = 5, a point at x
// = 1 lands at 1 * 2 + 5 = 7; moving first would give 12.
Mat4 PartMatrix(const PartDef& p) {
  return glm::translate(Mat4{1}, p.position) * glm::mat4_cast(EulerDegrees(p.rotation)) * glm::scale(Mat4{1}, p.scale);
}

// The material values a part passes on to its children.
struct Style {
  // These are the values at the top of a model. They hold until a part sets its own.
  Color color{1, 1, 1, 1};
  Color emission{0, 0, 0, 1};
  float roughness = kDefaultRoughness;
  float opacity = 1;
  float outline = 0;
  // Parts that agree on everything but their colour share a mesh: colours live in the vertices.
  bool SharesMaterial(const Style& o) const {
    // Exact comparison of floats works here because inherited values are plain copies. The colour
    // is left out on purpose.
    return roughness == o.roughness && opacity == o.opacity && outline == o.outline && emission == o.emission;
  }
};

// A node's meshes, one per material, in the order the parts first used them.
class MaterialGroups {
 public:
  // Finds the group for a style or starts one. The reference points into a vector that may grow on
  // the next call, so use it at once. A group keeps the colour of its first style, which Finish
  // does not read.
  MeshData& For(const Style& style) {
    for (auto& [s, mesh] : groups_)
      if (s.SharesMaterial(style)) return mesh;
    return groups_.emplace_back(style, MeshData{}).second;
  }
  std::vector<std::pair<Style, MeshData>>& all() { return groups_; }

 private:
  std::vector<std::pair<Style, MeshData>> groups_;
};

// Widens b by a part's box as seen in model space. All eight corners are needed because a rotation
// can make any of them the outermost; the result may be larger than the geometry itself.
void Grow(Bounds& b, bool& any, const Bounds& part, const Mat4& toModel) {
  for (int corner = 0; corner < 8; ++corner) {
    // The three bits of the number choose min or max per axis: corner 5 is binary 101, so max x,
    // min y, max z.
    const Vec3 p{corner & 1 ? part.max.x : part.min.x, corner & 2 ? part.max.y : part.min.y,
                 corner & 4 ? part.max.z : part.min.z};
    const Vec3 q = Vec3(toModel * Vec4(p, 1));
    // The first point replaces the initial bounds instead of joining them; otherwise the default
    // box would count as part of the model.
    b.min = any ? glm::min(b.min, q) : q;
    b.max = any ? glm::max(b.max, q) : q;
    any = true;
  }
}

// Adds up triangles and bounds over a node and its children, carrying the matrix down so that
// nested nodes are measured in the root's space. Without pieces, the bounds stay as they were.
void Measure(const ModelNode& node, const Mat4& toModel, BuiltModel& out, bool& any) {
  const Mat4 here = toModel * node.LocalMatrix();
  for (const ModelPiece& piece : node.pieces) {
    Grow(out.bounds, any, piece.mesh->bounds, here);
    out.triangles += TriangleCount(*piece.mesh);
  }
  for (const ModelNode& child : node.children) Measure(child, here, out, any);
}

}  // namespace

// The same order as PartMatrix, so geometry under a separate node lands where merging would have
// put it.
Mat4 ModelNode::LocalMatrix() const {
  return glm::translate(Mat4{1}, position) * glm::mat4_cast(rotation) * glm::scale(Mat4{1}, scale);
}

int TriangleBudget(ModelKind kind) {
  switch (kind) {
    case ModelKind::Item:
      return kItemBudget;
    case ModelKind::Furniture:
      return kFurnitureBudget;
    case ModelKind::Character:
      return kCharacterBudget;
    case ModelKind::Floor:
      return kFloorBudget;
  }
  // Reached for a value outside the enumerators. The switch has no default label, so a compiler
  // can warn when a new kind lacks a case.
  return kItemBudget;
}

// Gathers one node's geometry: its parts merged per material, separate parts as child nodes.
class ModelAssembler {
 public:
  ModelAssembler(ModelLibrary& library, std::vector<std::string>& building) : library_(library), building_(building) {}

  // Adds all copies of a part to the node. toNode maps the space of the part's parent to the
  // node's. The style is taken by value, so overrides reach this part and its children but not its
  // siblings.
  void Collect(const ModelLibrary::Definition& def, const PartDef& part, const Mat4& toNode, Style style,
               ModelNode& node, MaterialGroups& groups) {
    const Where w{def.file, part.where};
    if (!part.color.empty()) style.color = Resolve(def, part.color, w.At("color"));
    if (!part.emission.empty()) style.emission = Resolve(def, part.emission, w.At("emission"));
    // A value set here replaces the parent's and is not multiplied with it: opacity 0.5 under a
    // parent of 0.5 stays 0.5.
    if (part.roughness >= 0) style.roughness = Clamp01(part.roughness);
    if (part.opacity >= 0) style.opacity = Clamp01(part.opacity);
    if (part.outline >= 0) style.outline = part.outline;
    for (const Mat4& mirror : Copies(part)) {
      if (part.separate) {
        // A negative determinant means a reflection. PlaceUnder splits the matrix into a rotation
        // and positive lengths, and those cannot express one.
        if (glm::determinant(glm::mat3(toNode)) < 0) w.Fail("a separate part cannot sit inside a mirrored part");
        ModelNode child = Node(def, part, mirror, style);
        PlaceUnder(toNode, child);
        node.children.push_back(std::move(child));
        continue;
      }
      // Read from the right: the part's own transform, then the step or mirror of this copy, then
      // the way into the node.
      const Mat4 here = toNode * mirror * PartMatrix(part);
      Contents(def, part, here, style, node, groups);
    }
  }

  // A node for a part that is an object of its own; its transform is the part's, mirrored if asked.
  ModelNode Node(const ModelLibrary::Definition& def, const PartDef& part, const Mat4& mirror, Style style) {
    ModelNode node;
    node.name = part.name.empty() ? part.shape : part.name;
    // The mirror matrix is diagonal here, because separate parts do not repeat. Its entries are 1
    // or -1: a mirror in x gives (-1, 1, 1).
    const Vec3 flip{mirror[0][0], 1, mirror[2][2]};
    node.position = part.position * flip;
    // Mirroring a rotation across the x = 0 (or z = 0) plane negates its components along the other axes.
    const Quat q = EulerDegrees(part.rotation);
    // For a mirror in x, the factors leave x alone and negate y and z. With both mirrors, x and z
    // change sign and y keeps its own.
    node.rotation = Quat{q.w, q.x * flip.y * flip.z, q.y * flip.x * flip.z, q.z * flip.x * flip.y};
    node.scale = part.scale;
    MaterialGroups groups;
    // Starts from the identity because position, rotation and scale already sit in the node;
    // applying PartMatrix as well would count them twice.
    Contents(def, part, Mat4{1}, style, node, groups);
    Finish(groups, node);
    return node;
  }

  // Turns the gathered groups into the node's pieces. Call it once, after the last Collect for the
  // node, with the name already set, since the meshes take it and are moved out of the groups.
  void Finish(MaterialGroups& groups, ModelNode& node) {
    for (auto& [style, mesh] : groups.all()) {
      if (mesh.indices.empty()) continue;
      mesh.name = node.name;
      Material material;
      material.roughness = style.roughness;
      material.emission = style.emission;
      material.outline = style.outline;
      // Only alpha is set. The red, green and blue come from the vertex colours that AppendMesh
      // was given.
      material.color.a = style.opacity;
      if (style.opacity < 1) material.blend = BlendMode::Alpha;
      node.pieces.push_back({MakeMesh(std::move(mesh)), material});
    }
  }

 private:
  // The part's shape, its included model and its children, at here in the node's space.
  void Contents(const ModelLibrary::Definition& def, const PartDef& part, const Mat4& here, const Style& style,
                ModelNode& node, MaterialGroups& groups) {
    if (part.shape == "model") {
      const Where w{def.file, part.where};
      // The stack holds the models now being built, outermost first. If "table" includes "lamp"
      // and "lamp" includes "table", the second "table" is found here. Two lamps side by side are
      // fine, as each name is popped after use.
      if (std::find(building_.begin(), building_.end(), part.model) != building_.end())
        w.At("model").Fail(fmt::format("'{}' contains itself", part.model));
      const ModelLibrary::Definition* inner = nullptr;
      try {
        inner = &library_.Load(part.model);
      } catch (const ModelError& e) {
        // Puts the place of the including part in front of the inner error, so the message shows
        // both files.
        w.At("model").Fail(e.what());
      }
      building_.push_back(part.model);
      // The inner parts inherit this part's style, but their colour names are looked up in the
      // inner model's own table, not the outer one.
      for (const PartDef& p : inner->parts) Collect(*inner, p, here, style, node, groups);
      building_.pop_back();
    } else if (part.shape != "group") {
      AppendMesh(groups.For(style), BuildShape(part), here, style.color);
    }
    // Children go under the same matrix as the shape, so they also take the part's scale. This
    // runs for every shape, includes among them.
    for (const PartDef& child : part.children) Collect(def, child, here, style, node, groups);
  }

  // A separate part inside merged groups: its node takes the groups' placement on top of its own.
  static void PlaceUnder(const Mat4& toNode, ModelNode& child) {
    const Mat4 placed = toNode * child.LocalMatrix();
    // The first three columns hold the turned and scaled axes. A column (0, 0, -2) has length 2,
    // which is the scale, and leaves (0, 0, -1) as the axis.
    glm::mat3 axes(placed);
    const Vec3 scale{glm::length(axes[0]), glm::length(axes[1]), glm::length(axes[2])};
    for (int a = 0; a < 3; ++a) axes[a] /= scale[a];
    child.position = Vec3(placed[3]);
    // quat_cast expects a pure rotation, which is why the lengths are divided out first.
    // Normalizing removes rounding error.
    child.rotation = glm::normalize(glm::quat_cast(axes));
    child.scale = scale;
  }

  // Where the copies of a part stand: mirrored copies, and repeats stepping on from the part's own place.
  static std::vector<Mat4> Copies(const PartDef& part) {
    // Starts with the unmirrored copy. "x" or "z" alone makes two, and "xz" makes four, so with a
    // repeat count of 3 there are twelve copies.
    std::vector<Mat4> mirrors{Mat4{1}};
    if (part.mirrorX) mirrors.push_back(glm::scale(Mat4{1}, Vec3{-1, 1, 1}));
    if (part.mirrorZ) mirrors.push_back(glm::scale(Mat4{1}, Vec3{1, 1, -1}));
    if (part.mirrorX && part.mirrorZ) mirrors.push_back(glm::scale(Mat4{1}, Vec3{-1, 1, -1}));
    std::vector<Mat4> out;
    for (const Mat4& mirror : mirrors)
      for (int k = 0; k < part.repeat; ++k) {
        const float step = static_cast<float>(k);
        // Collect multiplies the part's own matrix on the right, so these steps happen in the
        // parent's space and turns swing about its origin, not the part's centre. A part at x = 1
        // with move x = 0.5 and count 3 stands at 1, 1.5 and 2.
        out.push_back(mirror * glm::translate(Mat4{1}, part.repeatMove * step) *
                      glm::mat4_cast(EulerDegrees(part.repeatRotate * step)));
      }
    return out;
  }

  // Tries a hex literal, then the model's own colours, following names from one to the next, then
  // the palettes.
  Color Resolve(const ModelLibrary::Definition& def, std::string_view text, const Where& w, int depth = 0) {
    if (auto hex = ParseHex(text)) return *hex;
    // A loop such as a to b to a passes at depths 0 to 8 and fails here at 9.
    if (depth > kMaxColorDepth) w.Fail(fmt::format("colour '{}' refers to itself", text));
    // A name defined as itself goes straight to the palettes instead of circling in this table.
    if (auto it = def.colors.find(text); it != def.colors.end())
      return it->second == text ? library_.ResolveColor(text, w.file + ": " + w.path)
                                : Resolve(def, it->second, w, depth + 1);
    return library_.ResolveColor(text, w.file + ": " + w.path);
  }

  ModelLibrary& library_;
  std::vector<std::string>& building_;
};

ModelLibrary::ModelLibrary(World& world) : WorldService(world), directory_(world.assetDir() + "/models") {}

// The caches are keyed by bare names, so entries from the old directory would pass for files of
// the new one. The palette's name is kept and is looked up again there.
void ModelLibrary::SetDirectory(std::string directory) {
  directory_ = std::move(directory);
  ClearCache();
  palettes_.clear();
}

void ModelLibrary::UsePalette(std::string_view name) {
  if (name == paletteName_) return;
  // Throws before paletteName_ changes, so a failed switch leaves the old palette in use.
  GetPalette(name);  // fails now, naming the file, rather than at the first colour
  paletteName_ = std::string(name);
  // Ends the life of references returned by Get.
  built_.clear();
}

// Drops definitions as well, so files are read again on next use. References from Load and Get end
// here; palettes and character figures stay.
void ModelLibrary::ClearCache() {
  definitions_.clear();
  built_.clear();
}

std::vector<std::string> ModelLibrary::ModelNames() const {
  std::vector<std::string> names;
  std::error_code error;
  // The error code keeps a missing directory from throwing and gives an empty list. The iterator
  // does not descend, so files in the palettes folder are not listed as models.
  for (const auto& entry : std::filesystem::directory_iterator(directory_, error))
    if (entry.is_regular_file() && entry.path().extension() == ".json") names.push_back(entry.path().stem().string());
  // Directory order is unspecified; sorting keeps each model's place on the sheet stable.
  std::sort(names.begin(), names.end());
  return names;
}

const Palette& ModelLibrary::GetPalette(std::string_view name) {
  if (auto it = palettes_.find(name); it != palettes_.end()) return it->second;
  const std::string shown = fmt::format("models/palettes/{}.json", name);
  const json j = ReadJsonFile(fmt::format("{}/palettes/{}.json", directory_, name), shown);
  const Where w{shown, ""};
  Palette palette;
  palette.name = std::string(name);
  if (!j.is_object() || !j.contains("colors") || !j["colors"].is_object()) w.At("colors").Fail("expected an object");
  for (const auto& [key, value] : j["colors"].items()) {
    // Palette entries must be hex literals. Names that refer to names are a feature of a model's
    // own table.
    std::optional<Color> c = value.is_string() ? ParseHex(value.get<std::string>()) : std::nullopt;
    if (!c) w.At("colors").At(key).Fail("expected a colour such as \"#F4C27A\"");
    palette.colors[key] = *c;
  }
  // Stored after every entry has passed, so a faulty file leaves no half-read palette behind.
  return palettes_.emplace(std::string(name), std::move(palette)).first->second;
}

Color ModelLibrary::ResolveColor(std::string_view text, std::string_view source) {
  if (auto hex = ParseHex(text)) return *hex;
  // The palette in use comes first, so it can override a colour that "common" also defines.
  for (const std::string_view palette : {std::string_view(paletteName_), std::string_view("common")}) {
    const Palette& p = GetPalette(palette);
    if (auto it = p.colors.find(text); it != p.colors.end()) return it->second;
  }
  const std::string searched = paletteName_ == "common" ? "'common'" : fmt::format("'{}' and 'common'", paletteName_);
  throw ModelError(fmt::format("{}: unknown colour '{}' (not in the palette {})", source, text, searched));
}

const ModelLibrary::Definition& ModelLibrary::Load(std::string_view name) {
  if (auto it = definitions_.find(name); it != definitions_.end()) return *it->second;
  // loading_ holds the chain of bases now being read. If a extends b and b extends a, the second
  // request for a stops here.
  if (std::find(loading_.begin(), loading_.end(), name) != loading_.end())
    throw ModelError(fmt::format("models/{}.json: base: the model extends itself", name));
  loading_.push_back(std::string(name));
  // Pops on every way out, including a throw. Otherwise a failed load would leave its name on the
  // stack and a second try would report a loop.
  struct Done {
    std::vector<std::string>& stack;
    ~Done() { stack.pop_back(); }
  } done{loading_};
  auto def = std::make_shared<Definition>();
  def->file = fmt::format("models/{}.json", name);
  const json j = ReadJsonFile(fmt::format("{}/{}.json", directory_, name), def->file);
  const Where w{def->file, ""};
  if (!j.is_object()) w.Fail("expected an object");
  // Runs before the file's own keys are read, so those take precedence: kind and nest replace the
  // base's, colours and look fields override by key, and parts are added after the base's.
  if (auto base = j.find("base"); base != j.end()) {
    if (!base->is_string()) w.At("base").Fail("expected a model name");
    const Definition& from = Load(base->get<std::string>());
    def->kind = from.kind;
    def->nest = from.nest;
    def->colors = from.colors;
    def->parts = from.parts;
    def->character = from.character;
    def->look = from.look;
  }
  static const std::map<std::string, ModelKind, std::less<>> kKinds = {{"item", ModelKind::Item},
                                                                       {"furniture", ModelKind::Furniture},
                                                                       {"character", ModelKind::Character},
                                                                       {"floor", ModelKind::Floor}};
  if (auto kind = j.find("kind"); kind != j.end()) {
    auto it = kind->is_string() ? kKinds.find(kind->get<std::string>()) : kKinds.end();
    if (it == kKinds.end()) w.At("kind").Fail("expected item, furniture, character or floor");
    def->kind = it->second;
  }
  if (j.contains("nest")) {
    def->nest = ReadNumber(j["nest"], w.At("nest"));
    if (def->nest <= 0) w.At("nest").Fail("expected a positive length");
  }
  for (const char* table : {"colors", "character"}) {
    auto it = j.find(table);
    if (it == j.end()) continue;
    if (!it->is_object()) w.At(table).Fail("expected an object");
    auto& into = std::string_view(table) == "colors" ? def->colors : def->look;
    for (const auto& [key, value] : it->items()) {
      if (!value.is_string()) w.At(table).At(key).Fail("expected a string");
      into[key] = value.get<std::string>();
    }
    if (std::string_view(table) == "character") {
      def->character = true;
      // Runs after "kind" has been read, so a character table wins over whatever kind the file
      // states.
      def->kind = ModelKind::Character;
    }
  }
  if (auto parts = j.find("parts"); parts != j.end()) {
    if (!parts->is_array()) w.At("parts").Fail("expected a list of parts");
    // Paths count from the merged list, as a derived definition carries its base's parts first.
    // With three inherited parts, the first part of this file is "parts[3]" in messages.
    const size_t first = def->parts.size();
    for (size_t i = 0; i < parts->size(); ++i) def->parts.push_back(ReadPart((*parts)[i], w.At("parts").At(first + i)));
  }
  if (def->parts.empty() && !def->character) w.At("parts").Fail("a model needs parts");
  // Stored once complete, so a file that fails is read afresh next time. Definitions are held by
  // pointer, so references to them survive later loads.
  return *definitions_.emplace(std::string(name), std::move(def)).first->second;
}

namespace {

// Turns the text fields of a "character" table into a look. Fields that are absent keep the
// defaults of CharacterLook.
CharacterLook ReadLook(const std::map<std::string, std::string, std::less<>>& fields, const std::string& file,
                       ModelLibrary& library) {
  CharacterLook look;
  const Where w{file, "character"};
  const auto color = [&](const char* key, Color& into) {
    if (auto it = fields.find(key); it != fields.end())
      into = library.ResolveColor(it->second, file + ": character." + key);
  };
  // Matches a field's text against a table of options. An absent field changes nothing, while
  // unknown text is an error.
  const auto choose = [&](const char* key, const auto& options, auto& into) {
    auto it = fields.find(key);
    if (it == fields.end()) return;
    for (const auto& [text, value] : options)
      if (it->second == text) {
        into = value;
        return;
      }
    w.At(key).Fail(fmt::format("unknown value '{}'", it->second));
  };
  static const std::pair<std::string_view, HairStyle> kStyles[] = {{"none", HairStyle::None},
                                                                   {"short", HairStyle::Short},
                                                                   {"bob", HairStyle::Bob},
                                                                   {"bun", HairStyle::Bun},
                                                                   {"spiky", HairStyle::Spiky}};
  static const std::pair<std::string_view, Hat> kHats[] = {
      {"none", Hat::None}, {"cap", Hat::Cap}, {"chef", Hat::ChefHat}};
  static const std::set<std::string, std::less<>> kKeys = {"skin",  "hairStyle", "hair",  "shirt", "collar",
                                                           "pants", "shoes",     "apron", "hat",   "hatColor"};
  for (const auto& [key, value] : fields)
    if (!kKeys.contains(key)) w.At(key).Fail("unknown key");
  color("skin", look.skin);
  color("hair", look.hair);
  color("shirt", look.shirt);
  color("collar", look.collar);
  color("pants", look.pants);
  color("shoes", look.shoes);
  color("hatColor", look.hatColor);
  // The key's presence puts the apron on, and its value is the colour.
  if (fields.contains("apron")) {
    look.apron = true;
    color("apron", look.apronColor);
  }
  choose("hairStyle", kStyles, look.hairStyle);
  choose("hat", kHats, look.hat);
  return look;
}

}  // namespace

// Builds afresh on each call and stores no result, unlike Get.
BuiltModel ModelLibrary::Build(std::string_view name) {
  const Definition& def = Load(name);
  BuiltModel out;
  out.name = std::string(name);
  out.kind = def.kind;
  out.nest = def.nest;
  // Named first, so that the root's meshes carry the model's name (what the renderer's costs are listed by).
  out.root.name = out.name;
  if (def.character) {
    out.root = BuildCharacterNodes(ReadLook(def.look, def.file, *this), &characterMeshes_);
    // The assignment above replaced the whole node, name included.
    out.root.name = out.name;
  } else {
    // Assigning the whole stack also clears names left over from a build that threw halfway.
    building_ = {std::string(name)};
    ModelAssembler assembler(*this, building_);
    MaterialGroups groups;
    // The groups are shared by all top-level parts, so parts with equal materials end up in one
    // mesh.
    for (const PartDef& part : def.parts) assembler.Collect(def, part, Mat4{1}, Style{}, out.root, groups);
    assembler.Finish(groups, out.root);
  }
  bool any = false;
  // Needs the finished tree, as meshes appear in the root only after Finish.
  Measure(out.root, Mat4{1}, out, any);
  return out;
}

// Returns a figure for the look, cached by its key. Once the cache is full, new looks share a
// single slot, so such a reference holds only until the next look that is not cached.
const ModelNode& ModelLibrary::Character(const CharacterLook& look) {
  std::string key = look.Key();
  if (auto it = figures_.find(key); it != figures_.end()) return it->second;
  if (figures_.size() >= kMaxCachedFigures) {
    uncachedFigure_ = BuildCharacterNodes(look, &characterMeshes_);
    return uncachedFigure_;
  }
  return figures_.emplace(std::move(key), BuildCharacterNodes(look, &characterMeshes_)).first->second;
}

const Mesh& ModelLibrary::FatChest() {
  if (!fatChest_) fatChest_ = BuildFatChest(&characterMeshes_);
  return fatChest_;
}

// Builds on first use. A build that throws stores nothing. The reference lasts until UsePalette
// switches palettes or the cache is cleared.
const BuiltModel& ModelLibrary::Get(std::string_view name) {
  if (auto it = built_.find(name); it != built_.end()) return it->second;
  BuiltModel model = Build(name);
  return built_.emplace(std::string(name), std::move(model)).first->second;
}

// Creates one object per node, with a renderer for each piece, and returns the one for the given
// node. Children hang under its transform, so their positions are relative to it.
GameObject& SpawnNode(World& world, const ModelNode& node, Transform* parent) {
  GameObject& g = world.CreateObject(node.name, parent);
  g.transform().SetLocalPosition(node.position);
  g.transform().SetLocalRotation(node.rotation);
  g.transform().SetLocalScale(node.scale);
  for (const ModelPiece& piece : node.pieces) g.AddComponent<MeshRenderer>(piece.mesh, piece.material);
  for (const ModelNode& child : node.children) SpawnNode(world, child, &g.transform());
  return g;
}

GameObject& SpawnModel(World& world, std::string_view name, Transform* parent) {
  return SpawnNode(world, world.Get<ModelLibrary>().Get(name).root, parent);
}

// Places the models on the floor in rows, in name order. columns must be positive, as it divides
// the index.
std::vector<SheetEntry> LayOutModelSheet(World& world, float spacing, int columns) {
  ModelLibrary& library = world.Get<ModelLibrary>();
  std::vector<SheetEntry> out;
  const std::vector<std::string> names = library.ModelNames();
  for (size_t i = 0; i < names.size(); ++i) {
    const int column = static_cast<int>(i) % columns;
    const int row = static_cast<int>(i) / columns;
    // With 6 columns and a spacing of 2.5, index 7 falls in column 1 of row 1, at x = 2.5 and z =
    // -2.5.
    const Vec3 cell{static_cast<float>(column) * spacing, 0, -static_cast<float>(row) * spacing};
    const BuiltModel& model = library.Get(names[i]);
    GameObject& g = SpawnNode(world, model.root);
    // Replaces the root position set by SpawnNode.
    g.transform().SetLocalPosition(cell);
    // The label lies just above the floor, 0.3 beyond the model's edge on the +z side, where the
    // sheet camera stands.
    out.push_back({names[i], Ref<GameObject>(g), cell + Vec3{0, 0.02f, model.bounds.max.z + 0.3f}});
  }
  return out;
}

void BuildModelSheet(World& world) {
  constexpr float kSpacing = 2.5f;
  constexpr int kColumns = 6;
  constexpr float kViewPitch = 55;  // degrees below the horizon, as the game's camera looks at the floor
  constexpr int kMaxBackOffSteps = 30;
  constexpr float kBackOffFactor = 1.1f;
  const std::vector<SheetEntry> sheet = LayOutModelSheet(world, kSpacing, kColumns);
  // Rounds up: 13 models give (13 + 5) / 6 = 3 rows.
  const int rows = (static_cast<int>(sheet.size()) + kColumns - 1) / kColumns;
  // The middle between the first and last cells. Six columns and three rows give x = 6.25 and z =
  // -2.5.
  const Vec3 centre{(kColumns - 1) * kSpacing * 0.5f, 0, -(rows - 1) * kSpacing * 0.5f};
  const float reach = std::max(kColumns, rows) * kSpacing;

  GameObject& camera = world.CreateObject("Sheet Camera");
  Camera& view = camera.AddComponent<Camera>();
  view.isMain = true;
  // Points from the sheet to the camera, up and towards +z. The rotation is set once, as the steps
  // below change the distance alone.
  const Vec3 back = Vec3{0, std::sin(kViewPitch * kDegToRad), std::cos(kViewPitch * kDegToRad)};
  camera.transform().SetRotation(LookRotation(-back));
  // Backs off until every model and its label stands inside the view, whatever the screen's shape.
  const auto seesAll = [&] {
    const Vec2 size = view.ViewportSize();
    for (const SheetEntry& e : sheet)
      for (const Vec3& p : {e.object->transform().position(), e.labelPosition}) {
        // A z of 0 or less means behind the camera, where x and y could still look valid. The test
        // covers each object's origin and label, not its full bounds.
        const Vec3 s = view.WorldToScreenPoint(p);
        if (s.z <= 0 || s.x < 0 || s.y < 0 || s.x > size.x || s.y > size.y) return false;
      }
    return true;
  };
  // Starts close, at 7.5 for up to six rows, and grows by a tenth per step. If nothing fits, the
  // camera stays at the last distance tried, about 119.
  float distance = reach * 0.5f;
  for (int step = 0; step < kMaxBackOffSteps; ++step, distance *= kBackOffFactor) {
    // Must come before seesAll, which projects through the camera's current position.
    camera.transform().SetPosition(centre + back * distance);
    if (seesAll()) break;
  }

  GameObject& sun = world.CreateObject("Sun");
  sun.AddComponent<Light>();
  sun.transform().SetRotation(LookRotation(Vec3{0.4f, -1, -0.6f}));
  // The sun keeps the light's default kind; this second light is switched to ambient.
  world.CreateObject("Sky").AddComponent<Light>().kind = Light::Kind::Ambient;
}

}  // namespace ps

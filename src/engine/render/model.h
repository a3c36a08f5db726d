#pragma once
// Models are text files, assets/models/<name>.json: a tree of named parts, each a shape with its
// parameters, a colour, a local transform, optional material values and child parts. Parts are merged
// into one mesh per material with the nearest object above them, unless marked "separate" (a hatch that
// opens, a wheel that turns), which makes them objects of their own. Colours are hex sRGB ("#F4C27A") or
// names looked up in the model's own "colors", then in the restaurant's palette
// (assets/models/palettes/<name>.json), then in the "common" palette.
//
//   { "kind": "item", "colors": { "juice": "mango" },
//     "parts": [ { "name": "cup", "shape": "lathe", "profile": [[0,0],[0.12,0],[0.15,0.3]], "color": "white",
//                  "position": [0, 0, 0], "rotation": [0, 45, 0], "scale": 1, "roughness": 0.3,
//                  "children": [ ... ] } ] }
//
// A file may instead extend another ("base": "juice_cup", with its own "colors" and extra "parts"), or
// describe a character ("character": { look }, see character_builder.h). See ModelLibrary for the shapes.
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/draw.h"
#include "engine/render/mesh_pool.h"
#include "engine/scene/world.h"

namespace ps {

// A model file that cannot be read; the message names the file and the key, such as
// "models/table.json: parts[1].size: expected 3 numbers".
struct CharacterLook;

class ModelError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// One mesh of a built model with the material its parts share.
struct ModelPiece {
  Mesh mesh;
  Material material;
};

// One object of a built model: the root, a separate part or a character joint. The transform is local to
// the parent node, in metres and Euler degrees.
struct ModelNode {
  std::string name;
  Vec3 position{0};
  Quat rotation{1, 0, 0, 0};
  Vec3 scale{1};
  std::vector<ModelPiece> pieces;
  std::vector<ModelNode> children;
  Mat4 LocalMatrix() const;
};

// What a model is for; it sets the model's triangle budget.
enum class ModelKind { Item, Furniture, Character, Floor };
int TriangleBudget(ModelKind kind);

struct BuiltModel {
  std::string name;
  ModelKind kind = ModelKind::Item;
  float nest = 0;  // metres each copy above the first adds to a pile of them; 0: a copy adds the whole height
  ModelNode root;
  Bounds bounds;  // of every piece, in the model's own space (metres)
  int triangles = 0;
};

struct Palette {
  std::string name;
  std::map<std::string, Color, std::less<>> colors;
};

// Loads, builds and caches the models of a directory (by default <assetDir>/models).
//
// A file's "kind" (item, furniture, character or floor; item when absent) sets its triangle budget,
// see TriangleBudget. An item that sits down inside the one below it in a pile, as cones do, gives "nest": the
// metres each copy rises above the one it sits in.
//
// Shapes and their keys (lengths in metres; defaults in brackets):
//   roundedBox  size [x, y, z], radius [a fifth of the smallest side], segments [2]
//   capsule     radius, height (end to end), segments [12], rings [3]
//   sphere      radius, segments [14], rings [8];  icoSphere  radius, subdivisions [1]
//   cylinder    radius, topRadius [radius], height, bevel [0], bevelSegments [2], segments [16]
//   cone        radius, height, bevel [0], segments [16]
//   torus       radius, tube, segments [20], sides [12]
//   lathe       profile [[r, y], ...] bottom to top, segments [16], closed [false]
//   extrusion   points [[x, z], ...] or rect [x, z] with cornerRadius [0]; round [0] rounds every corner;
//               height, bevel [0], bevelSegments [2]; rises from y = 0
//   plane       size [x, z], radius [0], segments [one per 4 cm of radius, 1..4]: a flat pad facing up;
//               frame  size, radius, width, segments: its outline
//   group       no shape, only a transform for its children;  model  "model": name, another model inside
// Every part may also carry: name, color, position, rotation (Euler degrees), scale (number or [x, y, z]),
// roughness (0 glossy .. 1 matte), emission (colour), opacity (0..1), outline (metres), separate,
// mirror ("x", "z" or "xz": the part again on the other side), repeat ({ "count": n, "move": [x, y, z],
// "rotate": [x, y, z] }: n copies, each stepped on from the last), children. A separate part that is
// mirrored is placed mirrored, but its shape is not flipped.
class ModelLibrary final : public WorldService {
 public:
  explicit ModelLibrary(World& world);
  void SetDirectory(std::string directory);
  const std::string& directory() const { return directory_; }
  // The restaurant palette that colour names are looked up in first; rebuilds models on their next use.
  void UsePalette(std::string_view name);
  const std::string& palette() const { return paletteName_; }

  // The model, built with the current palette; throws ModelError. The reference holds until the palette
  // changes or the cache is cleared.
  const BuiltModel& Get(std::string_view name);
  // The jointed figure for a look, built once per distinct look and kept while the library lives. Figures of
  // the same build share their meshes whatever their colours, so that a crowd draws as one instanced call per
  // body part. At most kMaxCachedFigures are kept; a look beyond them is built afresh, and its reference holds
  // only until the next call.
  const ModelNode& Character(const CharacterLook& look);
  static constexpr size_t kMaxCachedFigures = 64;
  // The chest a figure wears once it has eaten well (BuildFatChest): one mesh shared by every figure.
  const Mesh& FatChest();
  // The names of every model file in the directory, sorted.
  std::vector<std::string> ModelNames() const;
  const Palette& GetPalette(std::string_view name);
  // A hex sRGB colour or a palette name; throws ModelError naming the source when unknown.
  Color ResolveColor(std::string_view text, std::string_view source);
  void ClearCache();

  struct Definition;

 private:
  friend class ModelAssembler;
  const Definition& Load(std::string_view name);
  BuiltModel Build(std::string_view name);

  std::string directory_;
  std::string paletteName_ = "common";
  std::map<std::string, std::shared_ptr<const Definition>, std::less<>> definitions_;
  std::map<std::string, BuiltModel, std::less<>> built_;
  std::map<std::string, Palette, std::less<>> palettes_;
  std::map<std::string, ModelNode, std::less<>> figures_;
  MeshPool characterMeshes_;  // the figures' meshes, shared by every look of the same build
  ModelNode uncachedFigure_;
  Mesh fatChest_;
  std::vector<std::string> building_;  // models being built, to refuse a model that contains itself
  std::vector<std::string> loading_;   // models being read, to refuse a model that extends itself
};

// Creates the model's objects under parent: one per node, each drawing its pieces with MeshRenderers.
GameObject& SpawnModel(World& world, std::string_view name, Transform* parent = nullptr);
// The same for an already built node tree.
GameObject& SpawnNode(World& world, const ModelNode& node, Transform* parent = nullptr);

// Every model of the library in a grid on the floor, for looking them over. Each entry says where its
// name belongs: on the floor just in front of the model.
struct SheetEntry {
  std::string name;
  Ref<GameObject> object;
  Vec3 labelPosition{0};
};
std::vector<SheetEntry> LayOutModelSheet(World& world, float spacing = 2.5f, int columns = 6);
// The sheet as a scene of its own, ready to look at: the grid, a main camera looking down on all of it
// from the front, a sun and a sky light. Register it with world.RegisterScene("ModelSheet", BuildModelSheet).
void BuildModelSheet(World& world);

}  // namespace ps

#include "host/gl/shadow_proxies.h"

#include "host/gl/static_chunks.h"

namespace ps {

const Mesh& ShadowProxies::Of(const Mesh& mesh) {
  auto [it, added] = proxies_.try_emplace(mesh->id);
  if (added) {
    it->second.source = mesh;
    MeshData welded = WeldOnGrid(*mesh, StaticChunks::kShadowCell);
    if (!welded.indices.empty()) {
      welded.name = mesh->name;
      it->second.proxy = MakeMesh(std::move(welded));
    }
  }
  return it->second.proxy;
}

void ShadowProxies::Collect() {
  for (auto it = proxies_.begin(); it != proxies_.end();)
    it = it->second.source.expired() ? proxies_.erase(it) : std::next(it);
}

}  // namespace ps

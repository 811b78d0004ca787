/*
 * Interns property names to integer ids and stores values by id, in one small list per value type.
 * Setters go through Put, which keeps at most one entry per id in a list, and getters through Find
 * and Take, which leave the output alone when nothing is stored. The name table is shared by the
 * whole process and guarded by a mutex; the value lists have no lock of their own.
 */
#include "engine/render/MaterialProperties.h"

#include <mutex>
#include <unordered_map>

namespace Engine {
namespace {

// An id is the index of its name in `names`, and `ids` is the reverse lookup. Aliases appear only
// in `ids`, so PropertyName gives the main name for them.
struct Registry {
    std::vector<std::string> names;
    std::unordered_map<std::string, int> ids;
    std::mutex mutex;
    Registry() {
        // Fixed ids first (see ShaderID), then the aliases older material code uses.
        for (const char* n :
             {"_BaseColor", "_BaseMap", "_HSV_S", "_HSV_V", "_EmissionColor", "_Cutoff"}) {
            // Ids follow list order, so this order must match the ShaderID constants: "_HSV_S" is
            // third and gets 2. The six names take 0 to 5, and the first new name gets 6.
            ids.emplace(n, static_cast<int>(names.size()));
            names.emplace_back(n);
        }
        ids.emplace("_Color", ShaderID::BaseColor);
        ids.emplace("_MainTex", ShaderID::BaseMap);
    }
};

Registry& registry() {
    static Registry r;
    return r;
}

}  // namespace

// Lookup and insertion happen under one lock, so two threads asking for the same new name cannot
// give it two ids.
int PropertyToID(std::string_view name) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    auto it = r.ids.find(std::string(name));
    if (it != r.ids.end()) return it->second;
    int id = static_cast<int>(r.names.size());
    r.names.emplace_back(name);
    r.ids.emplace(std::string(name), id);
    return id;
}

// An id that was never handed out, negative ones included, gives an empty string.
const std::string& PropertyName(int id) {
    Registry& r = registry();
    std::lock_guard lock(r.mutex);
    static const std::string none;
    return id >= 0 && id < static_cast<int>(r.names.size()) ? r.names[id] : none;
}

// Replaces the value in place when the id is present, otherwise appends. The scan is linear, which
// suits the handful of properties a material carries.
template <class T>
void MaterialProperties::Put(std::vector<Entry<T>>& v, int id, T value) {
    for (auto& e : v)
        if (e.id == id) {
            e.value = std::move(value);
            return;
        }
    v.push_back({id, std::move(value)});
}

// The pointer aims into the list, so it is good only until that list next changes; Take copies the
// value out at once.
template <class T>
const T* MaterialProperties::Find(const std::vector<Entry<T>>& v, int id) {
    for (auto& e : v)
        if (e.id == id) return &e.value;
    return nullptr;
}

void MaterialProperties::SetColor(int id, const Color& c) { Put(colors_, id, c); }
void MaterialProperties::SetFloat(int id, float v) { Put(floats_, id, v); }
void MaterialProperties::SetVector(int id, const Vector4& v) { Put(vectors_, id, v); }
void MaterialProperties::SetTexture(int id, std::shared_ptr<Texture2D> t) {
    Put(textures_, id, std::move(t));
}
void MaterialProperties::SetTextureScale(int id, const Vector2& s) { Put(scales_, id, s); }
void MaterialProperties::SetTextureOffset(int id, const Vector2& o) { Put(offsets_, id, o); }

namespace {
template <class T>
bool Take(const T* p, T& out) {
    if (!p) return false;
    out = *p;
    return true;
}
}  // namespace

bool MaterialProperties::TryGetColor(int id, Color& out) const {
    return Take(Find(colors_, id), out);
}
bool MaterialProperties::TryGetFloat(int id, float& out) const {
    return Take(Find(floats_, id), out);
}
bool MaterialProperties::TryGetVector(int id, Vector4& out) const {
    return Take(Find(vectors_, id), out);
}
bool MaterialProperties::TryGetTexture(int id, std::shared_ptr<Texture2D>& out) const {
    return Take(Find(textures_, id), out);
}
bool MaterialProperties::TryGetTextureScale(int id, Vector2& out) const {
    return Take(Find(scales_, id), out);
}
bool MaterialProperties::TryGetTextureOffset(int id, Vector2& out) const {
    return Take(Find(offsets_, id), out);
}

// The lists are independent, so one id can sit in several: "_BaseMap" may have a texture, a scale
// and an offset. A scale alone is enough to make this true.
bool MaterialProperties::Has(int id) const {
    return Find(colors_, id) || Find(floats_, id) || Find(vectors_, id) || Find(textures_, id) ||
           Find(scales_, id) || Find(offsets_, id);
}

void MaterialProperties::Overlay(const MaterialProperties& o) {
    for (auto& e : o.colors_) Put(colors_, e.id, e.value);
    for (auto& e : o.floats_) Put(floats_, e.id, e.value);
    for (auto& e : o.vectors_) Put(vectors_, e.id, e.value);
    for (auto& e : o.textures_) Put(textures_, e.id, e.value);
    for (auto& e : o.scales_) Put(scales_, e.id, e.value);
    for (auto& e : o.offsets_) Put(offsets_, e.id, e.value);
}

void MaterialProperties::Clear() {
    // clear() keeps the capacity, so a block refilled every frame stops allocating.
    colors_.clear();
    floats_.clear();
    vectors_.clear();
    textures_.clear();
    scales_.clear();
    offsets_.clear();
}

bool MaterialProperties::empty() const {
    return colors_.empty() && floats_.empty() && vectors_.empty() && textures_.empty() &&
           scales_.empty() && offsets_.empty();
}

}  // namespace Engine

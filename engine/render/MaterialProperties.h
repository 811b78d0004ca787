#pragma once
// Named shader properties (colours, floats, vectors, textures with scale and offset), the
// storage that Material and MaterialPropertyBlock share.
//
// Names are interned to small integer ids (PropertyToID). The lit shader reads:
//   _BaseColor (Color, default white)       the main colour; "_Color" is the same property
//   _BaseMap   (texture, default white)     multiplied with _BaseColor; "_MainTex" is the same
//   _BaseMap scale/offset (default 1,1 / 0,0)  applied to the mesh UVs
//   _HSV_S, _HSV_V (floats, default 1)      multiply the saturation and value of the drawn
//                                           colour (0 saturation is grey, 0 value is black)
//   _EmissionColor (Color, default black)   added after lighting, unaffected by the light
//   _Cutoff (float, default 0)              fragments with alpha below it are discarded
// Any other name is stored and returned but not drawn.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/Color.h"
#include "engine/Vector2.h"

namespace Engine {

class Texture2D;

// Interns a property name; the same name (or alias) always gives the same id.
int PropertyToID(std::string_view name);
const std::string& PropertyName(int id);

// Ids of the properties the renderer reads, fixed at start-up.
namespace ShaderID {
inline constexpr int BaseColor = 0;
inline constexpr int BaseMap = 1;
inline constexpr int HSV_S = 2;
inline constexpr int HSV_V = 3;
inline constexpr int EmissionColor = 4;
inline constexpr int Cutoff = 5;
}  // namespace ShaderID

struct Vector4 {
    float x = 0, y = 0, z = 0, w = 0;
};

class MaterialProperties {
public:
    void SetColor(int id, const Color& c);
    void SetFloat(int id, float v);
    void SetVector(int id, const Vector4& v);
    void SetTexture(int id, std::shared_ptr<Texture2D> t);
    void SetTextureScale(int id, const Vector2& s);
    void SetTextureOffset(int id, const Vector2& o);

    // Each getter returns false (and leaves `out` alone) when the property was never set.
    bool TryGetColor(int id, Color& out) const;
    bool TryGetFloat(int id, float& out) const;
    bool TryGetVector(int id, Vector4& out) const;
    bool TryGetTexture(int id, std::shared_ptr<Texture2D>& out) const;
    bool TryGetTextureScale(int id, Vector2& out) const;
    bool TryGetTextureOffset(int id, Vector2& out) const;
    bool Has(int id) const;

    // Every property of `other` set here too, replacing values of the same name.
    void Overlay(const MaterialProperties& other);
    void Clear();
    bool empty() const;

private:
    template <class T>
    struct Entry {
        int id;
        T value;
    };
    template <class T>
    static void Put(std::vector<Entry<T>>& v, int id, T value);
    template <class T>
    static const T* Find(const std::vector<Entry<T>>& v, int id);

    std::vector<Entry<Color>> colors_;
    std::vector<Entry<float>> floats_;
    std::vector<Entry<Vector4>> vectors_;
    std::vector<Entry<std::shared_ptr<Texture2D>>> textures_;
    std::vector<Entry<Vector2>> scales_;
    std::vector<Entry<Vector2>> offsets_;
};

}  // namespace Engine

/*
 * Keeps finished meshes and textures by key and hands out shared pointers to them. Cached asks the
 * store first and only runs the maker on a miss, then files the result. A list holds the entries
 * in order of last request, and a map finds them by key. Filing also drops the oldest entries that
 * nobody else holds, until the spare ones fit in kMostSpareBytes.
 */
#include "art/kit/store.h"

#include <list>
#include <unordered_map>

#include "platform/scene/object.h"

namespace vandrell::art {
namespace {

class Store {
public:
    std::shared_ptr<const void> Find(const std::string& key) {
        const auto found = byKey_.find(key);
        if (found == byKey_.end()) return nullptr;
        // Splicing moves the entry to the recent end without copying it, so the iterator in
        // `byKey_` stays valid.
        entries_.splice(entries_.end(), entries_, found->second);
        return found->second->item;
    }

    // The key must be new, as it is after a failed Find; otherwise the map would lose track of the
    // older entry.
    void Keep(const std::string& key, std::shared_ptr<const void> item, std::size_t bytes) {
        byKey_[key] = entries_.insert(entries_.end(), {key, std::move(item), bytes});
        std::size_t spare = SpareBytes();
        // No check for the end is needed: while `spare` is above the limit, an unused entry still
        // lies ahead. The item just added survives because Cached still holds it.
        for (auto entry = entries_.begin(); spare > kMostSpareBytes;) {
            if (entry->IsUsed()) {
                ++entry;
                continue;
            }
            spare -= entry->bytes;
            // The map goes first, since the key is read from the entry that is erased next.
            byKey_.erase(entry->key);
            entry = entries_.erase(entry);
        }
    }

    std::size_t SpareBytes() const {
        // Counted afresh each time, because users let go of items without telling the store.
        std::size_t spare = 0;
        for (const Entry& entry : entries_) spare += entry.IsUsed() ? 0 : entry.bytes;
        return spare;
    }

private:
    struct Entry {
        std::string key;
        std::shared_ptr<const void> item;
        std::size_t bytes;

        // One reference is the store's own.
        bool IsUsed() const { return item.use_count() > 1; }
    };

    std::list<Entry> entries_;  ///< The least recently asked for comes first.
    std::unordered_map<std::string, std::list<Entry>::iterator> byKey_;
};

Store& TheStore() {
    static Store store;
    return store;
}

std::size_t BytesOf(const Mesh& mesh) {
    return mesh.vertices.size() * sizeof(Vertex) + mesh.indices.size() * sizeof(std::uint32_t);
}

std::size_t BytesOf(const Texture& texture) {
    return texture.image.pixels.size() * sizeof(Rgba8);
}

template <class T>
std::shared_ptr<const T> Cached(const std::string& key, const std::function<T()>& make) {
    // The cast from void is right only because the "mesh " and "texture " prefixes keep equal keys
    // of different types apart.
    if (auto found = TheStore().Find(key)) return std::static_pointer_cast<const T>(found);
    auto made = std::make_shared<const T>(make());
    TheStore().Keep(key, made, BytesOf(*made));
    return made;
}

}  // namespace

MeshRef CachedMesh(const std::string& key, const std::function<void(MeshBuilder&)>& build) {
    return Cached<Mesh>("mesh " + key, [&] {
        MeshBuilder builder;
        build(builder);
        return builder.Build();
    });
}

TextureRef CachedTexture(const std::string& key, const std::function<Texture()>& make) {
    return Cached<Texture>("texture " + key, make);
}

// On a hit the svg, size and repeat are ignored, so a key has to stand for all three. The svg text
// is read only during the call.
TextureRef SvgTexture(const std::string& key, std::string_view svg, IVec2 size, bool repeat) {
    return CachedTexture(key, [&] { return Texture{RasterizeSvg(svg, size), repeat}; });
}

std::size_t SpareBytes() {
    return TheStore().SpareBytes();
}

MeshRenderer& AddMesh(Object& parent, std::string name, MeshRef mesh, Vec3 at, Material material) {
    auto& renderer = parent.AddChild(std::move(name), at).Add<MeshRenderer>();
    renderer.SetMesh(std::move(mesh));
    renderer.material = std::move(material);
    return renderer;
}

}  // namespace vandrell::art

#include "engine/core/TypeId.h"

#include <mutex>
#include <typeindex>
#include <unordered_map>

namespace engine::typeids {

int IdOf(const std::type_info& type) {
    // type_index compares as dynamic_cast does: by name across libraries, by address for
    // classes private to one source file.
    static std::mutex mutex;
    static std::unordered_map<std::type_index, int> ids;
    std::lock_guard lock(mutex);
    return ids.try_emplace(std::type_index(type), int(ids.size())).first->second;
}

}  // namespace engine::typeids

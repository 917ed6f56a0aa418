#pragma once
// A number per class, the same in every library of the game. Component searches and casts
// compare these numbers instead of walking the type information, which compares class names
// once a class's type information exists in more than one library.
//   int id = TypeIdOf<CustomerCell>();
#include <typeinfo>

namespace engine {

namespace typeids {
// The number of a class given its type information: the first sight of a class's mangled name
// gives it the next number; every later sight, from any library, the same one.
int IdOf(const std::type_info& type);
}  // namespace typeids

template <class T>
int TypeIdOf() {
    static const int id = typeids::IdOf(typeid(T));
    return id;
}

}  // namespace engine

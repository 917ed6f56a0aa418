/*
 * Opens a library with dlopen and finds its functions with dlsym, keeping the reason for a failure
 * as text.
 */
#include "engine/util/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

SharedLibrary::SharedLibrary(const char* soname, Binding binding)
    : handle(dlopen(soname, (binding == Binding::Lazy ? RTLD_LAZY : RTLD_NOW) | RTLD_LOCAL)) {
    if (!handle) error = dlerror();
}

void* SharedLibrary::Symbol(const char* name) {
    // Returning here keeps the dlerror text from the constructor in place.
    if (!handle) return nullptr;
    void* found = dlsym(handle, name);
    if (!found) error = std::string("no function ") + name;
    return found;
}

}  // namespace engine

#pragma once
// A system library opened when the game first needs it, not by the loader at start (with the
// libraries it brings), and its functions found by name. It stays open for the process.
//   SharedLibrary curl("libcurl.so.4");
//   decltype(&curl_easy_init) init = nullptr;
//   bool ready = curl.Find(init, "curl_easy_init");
#include <string>

namespace engine {

class SharedLibrary {
public:
    // Now: every function the library calls is found as it opens; Lazy: on its first call (a
    // large library opens sooner and pays only for what is used).
    enum class Binding { Now, Lazy };

    explicit SharedLibrary(const char* soname, Binding binding = Binding::Now);
    SharedLibrary(const SharedLibrary&) = delete;
    SharedLibrary& operator=(const SharedLibrary&) = delete;

    bool IsOpen() const { return handle != nullptr; }
    // Why the library did not open, or which function it lacked.
    const std::string& Error() const { return error; }

    // Sets function to the library's function of that name; false (and Error) when it has none.
    template <typename Function>
    bool Find(Function& function, const char* name) {
        function = reinterpret_cast<Function>(Symbol(name));
        return function != nullptr;
    }

private:
    void* Symbol(const char* name);

    void* handle = nullptr;
    std::string error;
};

}  // namespace engine

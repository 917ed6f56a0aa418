#pragma once
// Random (version 4) identifiers as text: lower case, 8-4-4-4-12.
#include <string>

namespace engine {

class Guid {
public:
    static std::string NewGuidText();
};

}  // namespace engine

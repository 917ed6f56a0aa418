#pragma once
// The system clipboard's text. The platform installs its own; the default keeps the text in
// memory (headless runs and tests).
#include <memory>
#include <string>

namespace engine {

class Clipboard {
public:
    virtual ~Clipboard() = default;
    virtual void SetText(const std::string& text) = 0;
    // The clipboard's text; empty when it holds none.
    virtual std::string GetText() const = 0;

    static Clipboard& Current();
    // Replaces the clipboard; none restores the in-memory one.
    static void Set(std::shared_ptr<Clipboard> clipboard);
};

}  // namespace engine

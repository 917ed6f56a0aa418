/*
 * Holds the single process-wide clipboard, an in-memory one built on first use; Set swaps it, so a
 * reference taken from Current earlier may dangle.
 */
#include "engine/host/Clipboard.h"

#include "engine/host/HeadlessClipboard.h"

namespace engine {

namespace {
std::shared_ptr<Clipboard>& Installed() {
    static std::shared_ptr<Clipboard> clipboard = std::make_shared<HeadlessClipboard>();
    return clipboard;
}
}  // namespace

Clipboard& Clipboard::Current() { return *Installed(); }

void Clipboard::Set(std::shared_ptr<Clipboard> clipboard) {
    Installed() = clipboard ? std::move(clipboard) : std::make_shared<HeadlessClipboard>();
}

}  // namespace engine

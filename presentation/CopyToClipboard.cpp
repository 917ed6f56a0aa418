/*
 * A static pass-through to the current host's clipboard, so callers need no instance.
 */
#include "presentation/CopyToClipboard.h"

#include "engine/host/Clipboard.h"

void CopyToClipboard::CopyToClip(const std::string& s) { engine::Clipboard::Current().SetText(s); }

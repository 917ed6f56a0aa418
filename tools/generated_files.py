"""Writes the files a content script makes, or, when checking, only names the committed ones
that differ from what it makes."""
import os


def write_or_check(root, shown_root, texts, check, script):
    """texts maps paths below root to their full text; returns the exit status (1: stale)."""
    stale = []
    for path, text in sorted(texts.items()):
        full = os.path.join(root, path)
        current = open(full, encoding="utf-8").read() if os.path.exists(full) else None
        if current == text:
            continue
        if check:
            stale.append(path)
            continue
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8") as out:
            out.write(text)
    for path in stale:
        print("%s/%s is not what %s makes; run it" % (shown_root, path, script))
    return 1 if stale else 0

#!/usr/bin/env python3
"""Makes the kitchens of the described maps from their descriptions and the shared pieces.

Reads tools/kitchens/maps/MapNN.json (one per map) and writes, below assets/:
  Scenes/MapNN.json                 the level scene
  Prefabs/MapNN/...                 the item, deck, machine and interior templates
  Data/MapNN/... (and MapNN_Test)   the content tables, levels included
and fills in the shared files: the sprite catalogue, the translation terms and the map pages.
The output is committed; `--check` changes nothing and fails when any of it is not what the
descriptions make (the test suite runs it).

  python3 tools/make_kitchens.py            # write
  python3 tools/make_kitchens.py --check    # exit 1 and list what is out of date
"""

import argparse
import glob
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from kitchens import describe, items, scene, shared, tables  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(HERE)


def kitchens(maps_dir):
    return [describe.load(path) for path in sorted(glob.glob(os.path.join(maps_dir, "Map*.json")))]


def outputs(assets, found):
    """Resource path (below assets/) to the text it must hold, and the folders the generator owns."""
    out, owned = {}, []
    for k in found:
        for part in (scene.scene(k), items.templates(k), tables.tables(k)):
            for path, text in part.items():
                if path in out:
                    raise ValueError(f"{path} is made twice")
                out[path] = text
        owned.append(f"Prefabs/{k.prefix}")
    for path, fill in ((shared.CATALOGUE, shared.catalogue), (shared.TERMS, shared.terms),
                       (shared.MAIN_MENU, shared.main_menu)):
        with open(os.path.join(assets, path), encoding="utf-8", newline="") as f:
            out[path] = fill(f.read(), found)
    return out, owned


def stale(assets, out, owned):
    """Paths whose file differs from what they must hold, and owned files no description makes."""
    wrong = []
    for path, text in sorted(out.items()):
        full = os.path.join(assets, path)
        try:
            with open(full, encoding="utf-8", newline="") as f:
                if f.read() == text:
                    continue
        except FileNotFoundError:
            pass
        wrong.append(path)
    extra = []
    for folder in owned:
        for full in glob.glob(os.path.join(assets, folder, "**", "*.json"), recursive=True):
            path = os.path.relpath(full, assets).replace(os.sep, "/")
            if path not in out:
                extra.append(path)
    return wrong, sorted(extra)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--check", action="store_true", help="change nothing; fail when the output is out of date")
    parser.add_argument("--root", default=ROOT, help="the repository folder")
    args = parser.parse_args(argv)
    assets = os.path.join(args.root, "assets")
    try:
        found = kitchens(os.path.join(args.root, "tools", "kitchens", "maps"))
        out, owned = outputs(assets, found)
    except (describe.DescriptionError, ValueError, KeyError) as e:
        print(f"make_kitchens: {e}", file=sys.stderr)
        return 2
    wrong, extra = stale(assets, out, owned)
    if args.check:
        for path in wrong:
            print(f"make_kitchens: out of date: assets/{path}", file=sys.stderr)
        for path in extra:
            print(f"make_kitchens: made by no description: assets/{path}", file=sys.stderr)
        if wrong or extra:
            print("make_kitchens: run python3 tools/make_kitchens.py and commit the result", file=sys.stderr)
            return 1
        return 0
    for path in wrong:
        full = os.path.join(assets, path)
        os.makedirs(os.path.dirname(full), exist_ok=True)
        with open(full, "w", encoding="utf-8", newline="") as f:
            f.write(out[path])
    for path in extra:
        os.remove(os.path.join(assets, path))
    print(f"make_kitchens: {len(found)} kitchens, {len(wrong)} files written, {len(extra)} removed")
    return 0


if __name__ == "__main__":
    sys.exit(main())

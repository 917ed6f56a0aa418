#!/usr/bin/env python3
"""Holds the game's libraries to the order of its folders.

Each library is declared by a game_module() (or the app's target_link_libraries, and its
add_dependencies for a library it opens itself) call in a CMakeLists.txt. A source file may include a header of its own library, or of a library that its
library lists in DEPS and that stands lower in LAYERS. A listed game library that no file
includes is reported too, so that DEPS says exactly what the code uses.

Usage: check_layers.py [ROOT]    (exit 0 when the tree holds, 1 with one line per fault)
"""
import os
import re
import sys

# Lowest first. A library may use only libraries of a lower rank; libraries of one rank may not
# use each other. Where two folders must call each other, the lower one declares an interface
# or an event that the upper one implements or joins.
LAYERS = [
    ["engine_util"],
    ["engine"],
    ["platform_headless", "platform_sdl"],
    ["data"],
    ["devtools"],
    ["services"],
    ["accounts"],
    ["presentation"],
    ["kitchen"],
    ["tutorial"],
    ["rewards"],
    ["menus"],
    # The screens of the subsystems below the menus (folder screens/ of each), once they exist.
    ["rewards_screens"],
    ["services_screens"],
    ["accounts_screens"],
    ["devtools_screens"],
    ["brisola_kitchen"],
]

SOURCE_FOLDERS = ["engine", "platform", "data", "devtools", "services", "accounts", "presentation",
                  "kitchen", "tutorial", "rewards", "menus", "app"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp")
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"')
MODULE = re.compile(r'game_module\(\s*([A-Za-z0-9_]+)(.*?)\)', re.S)
APP_LINKS = re.compile(r'target_link_libraries\(\s*brisola_kitchen\s+PRIVATE(.*?)\)', re.S)
APP_OPENS = re.compile(r'add_dependencies\(\s*brisola_kitchen\s(.*?)\)', re.S)


def rank_of(library):
    for rank, names in enumerate(LAYERS):
        if library in names:
            return rank
    return None


def read_libraries(root):
    """{library: (set of folders relative to root, set of listed deps)}"""
    libraries = {}
    for base in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, base)):
            if "CMakeLists.txt" not in files:
                continue
            with open(os.path.join(folder, "CMakeLists.txt"), encoding="utf-8") as cmake:
                text = cmake.read()
            text = re.sub(r"#.*", "", text)
            rel = os.path.relpath(folder, root).replace(os.sep, "/")
            for name, args in MODULE.findall(text):
                words = args.split()
                dirs, deps, mode = [], [], None
                for word in words:
                    if word in ("DIRS", "DEPS"):
                        mode = word
                    elif mode == "DIRS":
                        dirs.append(word)
                    elif mode == "DEPS":
                        deps.append(word)
                folders = {rel if d == "." else rel + "/" + d for d in (dirs or ["."])}
                libraries[name] = (folders, set(deps))
            for args in APP_LINKS.findall(text) + APP_OPENS.findall(text):
                folders, deps = libraries.setdefault("brisola_kitchen", ({rel}, set()))
                deps.update(w for w in args.split() if not w.startswith("$"))
    return libraries


def library_of(path, libraries):
    """The library whose folder is the longest prefix of the path."""
    best, best_len = None, -1
    for name, (folders, _) in libraries.items():
        for folder in folders:
            if (path == folder or path.startswith(folder + "/")) and len(folder) > best_len:
                best, best_len = name, len(folder)
    return best


def check(root):
    libraries = read_libraries(root)
    faults = []
    used = {name: set() for name in libraries}
    for name in libraries:
        if rank_of(name) is None:
            faults.append(f"{name}: a library with no place in the layer order")
    for base in SOURCE_FOLDERS:
        for folder, _, files in os.walk(os.path.join(root, base)):
            for file in sorted(files):
                if not file.endswith(SOURCE_SUFFIXES):
                    continue
                path = os.path.relpath(os.path.join(folder, file), root).replace(os.sep, "/")
                own = library_of(path, libraries)
                if own is None:
                    faults.append(f"{path}: belongs to no library")
                    continue
                own_deps = libraries[own][1]
                with open(os.path.join(folder, file), encoding="utf-8") as source:
                    lines = source.readlines()
                for number, line in enumerate(lines, 1):
                    match = INCLUDE.match(line)
                    if not match or not os.path.exists(os.path.join(root, match.group(1))):
                        continue
                    target = library_of(match.group(1), libraries)
                    if target is None or target == own:
                        continue
                    where = f"{path}:{number}: includes {match.group(1)}"
                    if rank_of(target) is not None and rank_of(own) is not None and \
                            rank_of(target) >= rank_of(own):
                        faults.append(f"{where}, of {target}, which does not lie below {own}")
                    elif target not in own_deps:
                        faults.append(f"{where}, but {own} does not list {target}")
                    used[own].add(target)
    for name, (_, deps) in sorted(libraries.items()):
        for dep in sorted(deps & set(libraries)):
            if dep not in used[name]:
                faults.append(f"{name}: lists {dep}, which none of its files includes")
    return faults


def main():
    root = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), ".."))
    faults = check(root)
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())

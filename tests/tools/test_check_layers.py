"""The layer check on small trees of its own: what it accepts and what it rejects."""
import os
import sys
import tempfile
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(__file__), "..", "..", "tools"))
import check_layers  # noqa: E402


class Tree:
    """A source tree in a temporary folder: CMake files and sources by relative path."""

    def __init__(self, files):
        self.dir = tempfile.TemporaryDirectory()
        for path, text in files.items():
            full = os.path.join(self.dir.name, path)
            os.makedirs(os.path.dirname(full), exist_ok=True)
            with open(full, "w", encoding="utf-8") as out:
                out.write(text)

    def faults(self):
        return check_layers.check(self.dir.name)

    def close(self):
        self.dir.cleanup()


BASE = {
    "engine/CMakeLists.txt": "game_module(engine_util DIRS util)\ngame_module(engine DIRS core DEPS engine_util)\n",
    "engine/util/Log.h": "#pragma once\n",
    "engine/core/Object.h": '#pragma once\n#include "engine/util/Log.h"\n',
    "data/CMakeLists.txt": "game_module(data DEPS engine)\n",
    "data/Record.h": '#pragma once\n#include "engine/core/Object.h"\n',
    "kitchen/CMakeLists.txt": "game_module(kitchen DEPS data engine)\n",
    "kitchen/Station.h": '#pragma once\n#include "data/Record.h"\n#include "engine/core/Object.h"\n',
    "menus/CMakeLists.txt": "game_module(menus DEPS kitchen)\n",
    "menus/Screen.h": '#pragma once\n#include "kitchen/Station.h"\n',
}


class LayerCheckTest(unittest.TestCase):
    def faults_of(self, files):
        tree = Tree(files)
        try:
            return tree.faults()
        finally:
            tree.close()

    def test_a_tree_that_keeps_the_order_passes(self):
        self.assertEqual(self.faults_of(BASE), [])

    def test_the_real_tree_passes(self):
        root = os.path.join(os.path.dirname(__file__), "..", "..")
        self.assertEqual(check_layers.check(os.path.abspath(root)), [])

    def test_faults_are_reported(self):
        cases = [
            # A planted upward include: the kitchen reaching into the menus.
            ("upward include", {"kitchen/Station.h": '#pragma once\n#include "menus/Screen.h"\n'},
             "kitchen/Station.h:2: includes menus/Screen.h, of menus, which does not lie below kitchen"),
            # The game's data reaching the kitchen, which lists it as a dependency the wrong way.
            ("upward include in data", {"data/Record.h": '#pragma once\n#include "kitchen/Station.h"\n'},
             "data/Record.h:2: includes kitchen/Station.h, of kitchen, which does not lie below data"),
            # A lower library that the including one does not list.
            ("unlisted library", {"menus/Screen.h": '#pragma once\n#include "kitchen/Station.h"\n'
                                                    '#include "data/Record.h"\n'},
             "menus/Screen.h:3: includes data/Record.h, but menus does not list data"),
            # A listed library that nothing includes.
            ("unused dependency", {"menus/CMakeLists.txt": "game_module(menus DEPS kitchen data)\n"},
             "menus: lists data, which none of its files includes"),
        ]
        for name, changes, expected in cases:
            with self.subTest(name):
                files = dict(BASE)
                files.update(changes)
                self.assertIn(expected, self.faults_of(files))

    def test_the_app_lists_the_libraries_it_links_and_those_it_opens(self):
        files = dict(BASE)
        files["app/main.cpp"] = '#include "menus/Screen.h"\n#include "kitchen/Station.h"\n'
        files["app/CMakeLists.txt"] = "target_link_libraries(brisola_kitchen PRIVATE menus)\n"
        self.assertIn("app/main.cpp:2: includes kitchen/Station.h, but brisola_kitchen does not list kitchen",
                      self.faults_of(files))
        files["app/CMakeLists.txt"] += "add_dependencies(brisola_kitchen kitchen)\n"
        self.assertEqual(self.faults_of(files), [])

    def test_a_library_outside_the_order_is_reported(self):
        files = dict(BASE)
        files["menus/CMakeLists.txt"] = "game_module(menus DEPS kitchen)\ngame_module(extras DIRS extras)\n"
        files["menus/extras/Thing.h"] = "#pragma once\n"
        self.assertIn("extras: a library with no place in the layer order", self.faults_of(files))

    def test_includes_of_system_and_missing_files_are_ignored(self):
        files = dict(BASE)
        files["data/CMakeLists.txt"] = "game_module(data)\n"
        files["data/Record.h"] = '#pragma once\n#include <vector>\n#include "generated/Thing.h"\n'
        files["kitchen/Station.h"] = '#pragma once\n#include "data/Record.h"\n'
        files["kitchen/CMakeLists.txt"] = "game_module(kitchen DEPS data)\n"
        self.assertEqual(self.faults_of(files), [])


if __name__ == "__main__":
    unittest.main()

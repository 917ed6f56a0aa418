"""The shared templates of a kitchen scene (tools/kitchens/pieces/*.json) and how they are filled.

A piece is an object description with placeholders:
  "${x}"   a value that is exactly this text takes the parameter x as it is (number, list, object);
  "${*x}"  in a list, the entries of the list x are spliced in (none when x is an empty list);
  "a${x}b" inside a longer text, x is written as text.
Keys named "about" describe the piece and are left out of the result.
"""

import copy
import json
import os
import re

PIECES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "pieces")

FULL = {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0], "anchoredPosition": [0, 0]}

_cache = {}
_whole = re.compile(r"^\$\{([A-Za-z_][A-Za-z0-9_]*)\}$")
_splice = re.compile(r"^\$\{\*([A-Za-z_][A-Za-z0-9_]*)\}$")
_inline = re.compile(r"\$\{([A-Za-z_][A-Za-z0-9_]*)\}")


class PieceError(Exception):
    pass


def _load(name):
    if name not in _cache:
        path = os.path.join(PIECES, name + ".json")
        with open(path, encoding="utf-8") as f:
            _cache[name] = json.load(f)
    return _cache[name]


def _fill(value, params, piece):
    if isinstance(value, dict):
        return {k: _fill(v, params, piece) for k, v in value.items() if k != "about"}
    if isinstance(value, list):
        out = []
        for entry in value:
            m = _splice.match(entry) if isinstance(entry, str) else None
            if m:
                spliced = _param(m.group(1), params, piece)
                if not isinstance(spliced, list):
                    raise PieceError(f"piece {piece}: ${{*{m.group(1)}}} needs a list")
                out.extend(copy.deepcopy(spliced))
            else:
                out.append(_fill(entry, params, piece))
        return out
    if isinstance(value, str):
        m = _whole.match(value)
        if m:
            return copy.deepcopy(_param(m.group(1), params, piece))
        return _inline.sub(lambda mm: str(_param(mm.group(1), params, piece)), value)
    return value


def _param(name, params, piece):
    if name == "full":
        return FULL
    if name not in params:
        raise PieceError(f"piece {piece} needs the parameter {name}")
    return params[name]


def piece(piece_name, **params):
    """The piece `piece_name` filled with the parameters."""
    return _fill(_load(piece_name), params, piece_name)

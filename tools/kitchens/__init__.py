"""The kitchen generator: descriptions of maps' kitchens made into scenes, templates, tables,
sprites and terms (see tools/make_kitchens.py)."""

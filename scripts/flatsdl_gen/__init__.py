"""The generator's targets beyond those in generate.py.

Each module named in TARGETS has outputs(api) -> {path: text}: every file it
writes, relative to the project root, made from the description (the dict
read from api/flatsdl.json) and nothing else.
"""
TARGETS = ["java"]

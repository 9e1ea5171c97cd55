"""The Lua literals that the LuaJIT tests' tables are written in, for the two
modules that write such tables (lua_description.py, lua_edges.py); it
writes no file of its own.

JSON's null is the tables' NULL, a value of its own: a nil would end a Lua
list early and could not be told from a missing key.
"""
import json
import re

KEYWORDS = {"and", "break", "do", "else", "elseif", "end", "false", "for", "function", "goto", "if", "in",
            "local", "nil", "not", "or", "repeat", "return", "then", "true", "until", "while"}


def lua(value):
    """VALUE, read from JSON, as a Lua literal."""
    if value is None:
        return "NULL"
    if isinstance(value, bool):
        return "true" if value else "false"
    if isinstance(value, (int, float)):
        return repr(value)
    if isinstance(value, str):
        # JSON's quoting reads as Lua's but for \u, which it writes for the
        # control characters other than \b \f \n \r \t (a NUL in a title
        # among them): Lua spells those in decimal, \000.
        quoted = json.dumps(value, ensure_ascii=False)
        return re.sub(r"(?<!\\)((?:\\\\)*)\\u00([01][0-9a-f])",
                      lambda m: f"{m.group(1)}\\{int(m.group(2), 16):03d}", quoted)
    if isinstance(value, list):
        return "{ " + ", ".join(lua(v) for v in value) + " }" if value else "{}"
    return "{ " + ", ".join(f"{key(k)} = {lua(v)}" for k, v in value.items()) + " }"


def key(name):
    if re.fullmatch(r"[A-Za-z_]\w*", name) and name not in KEYWORDS:
        return name
    return f"[{json.dumps(name)}]"

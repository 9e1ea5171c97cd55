"""The bindings' shared edge cases as a Lua table (LuaJIT has no JSON
reader): bindings/lua/test/edges.lua, from tests/edges.json alone, the one
home of the cases. Not a target of the description: generate.py reads the
edge table and gives it to edge_outputs(edges)."""
from .model import notice
from .shared_lua import key, lua
from .write import whole

SOURCE = "tests/edges.json"


def edges(table):
    lines = ["-- " + notice(source=SOURCE),
             "-- " + table["about"],
             "local NULL = setmetatable({}, { __tostring = function() return \"null\" end })",
             "return {",
             "  NULL = NULL,",
             "  cases = {"]
    for case in table["cases"]:
        lines.append("    {")
        for name, value in case.items():
            if name == "steps":  # a step a line
                lines += ["      steps = {"] + [f"        {lua(step)}," for step in value] + ["      },"]
            else:
                lines.append(f"      {key(name)} = {lua(value)},")
        lines.append("    },")
    lines += ["  },", "}"]
    return lines


def edge_outputs(table):
    return {"bindings/lua/test/edges.lua": whole(edges(table))}

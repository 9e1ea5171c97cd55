"""What the LuaJIT binding's test of the loaded module checks it against, as
a Lua table (LuaJIT has no JSON reader): bindings/lua/test/description.lua,
the part of the description that test reads, with the description's own
keys."""
import json

from .model import DESCRIPTION, notice
from .shared_lua import lua
from .write import whole


def description(api):
    """The exports and helpers with their arguments, the constants and the
    holder's layouts, with the description's own keys."""
    def functions(entries):
        # Each argument with its kind (int, uint, double, string, handle or a
        # helper's own char, bytes), for the random-argument loop.
        def kind(a):
            t = api["types"][a["type"]]
            return "uint" if t["kind"] == "int" and t.get("signed") is False else t["kind"]
        return [{"name": e["name"], "args": [dict({k: a[k] for k in ("name", "default") if k in a}, kind=kind(a))
                                             for a in e["args"]]}
                for e in entries]
    layouts = {name: api["EveRecord"][name] for name in ("64-bit", "32-bit")}
    lines = ["-- " + notice(source=DESCRIPTION),
             "-- What the LuaJIT binding's test checks the loaded module against.",
             "return {"]
    for name, value in [("exports", functions(api["exports"])), ("helpers", functions(api["helpers"])),
                        ("constants", [{"name": c["name"], "value": c["value"]} for c in api["constants"]])]:
        lines += [f"  {name} = {{"] + [f"    {lua(entry)}," for entry in value] + ["  },"]
    lines += ["  EveRecord = {"] + [f"    [{json.dumps(k)}] = {lua(v)}," for k, v in layouts.items()] + ["  },", "}"]
    return lines


def outputs(api):
    return {"bindings/lua/test/description.lua": whole(description(api))}

"""The reference (docs/api.md): every export, helper, constant and the
holder's layouts, from the description."""
from .model import by_library, c_signature, notice, number
from .write import whole


def tags(doc):
    """The thread rule, the version that brought it and what to see too."""
    out = []
    if doc["threadsafety"]:
        out += [f"**Threads:** {doc['threadsafety']}", ""]
    if doc["since"]:
        out += [f"**Since:** {doc['since']}", ""]
    if doc["sa"]:
        out += ["**See also:** " + ", ".join(f"`{name}`" for name in doc["sa"]), ""]
    return out


def api_markdown(api):
    out = [notice("<!--"), "# API reference", "",
           f"flatsdl {api['version']}: every export of the four libraries and every helper the bindings "
           "offer, from the headers' own comments. Each library's header is the contract; "
           "a binding offers each export by its C name.", ""]
    for lib, exports in by_library(api):
        out += [f"## {lib}", "", f"Header: [`{lib}/{lib}.h`](../{lib}/{lib}.h)", ""]
        for d in api["data"]:
            if d["library"] == lib:
                out += [f"### `{d['type']} {d['name']}`", "", d["doc"]["summary"], ""]
                out += [p + "\n" for p in d["doc"]["details"]]
                out += tags(d["doc"])
        for e in exports:
            out += [f"### `{c_signature(e)}`", "", e["doc"]["summary"], ""]
            out += [p + "\n" for p in e["doc"]["details"]]
            if e["args"]:
                out += ["| argument | type | what it is (and what NULL means) |", "|---|---|---|"]
                out += [f'| `{a["name"]}` | `{a["type"]}` | {a["doc"]} |' for a in e["args"]]
                out.append("")
            if e["doc"]["returns"]:
                out += [f"**Returns:** {e['doc']['returns']}", ""]
            out += tags(e["doc"])
        out += EXAMPLES[lib]
    out += ["## Helpers", "",
            "Every binding offers these beside the exports, "
            "with the same names and arguments; their bodies are the binding's own. Like the "
            "exports, they belong on the thread that made the window.", "",
            "| helper | arguments | result | what it does |", "|---|---|---|---|"]
    for h in api["helpers"]:
        args = ", ".join(f'`{a["name"]}`' + (f' = `{a["default"]}`' if "default" in a else "") for a in h["args"])
        out.append(f'| `{h["name"]}` | {args or "none"} | {h["result"]} | {h["doc"]} |')
    out += ["", "## Constants", "", "Every binding offers these, with SDL2's own values.", "",
            "| constant | value |", "|---|---|"]
    out += [f'| `{c["name"]}` | `{number(c["value"])}` |' for c in api["constants"]]
    rec = api["EveRecord"]
    out += ["", "## EveRecord", "", "| field | type | offset on 64-bit | offset on 32-bit (wasm32, armhf, i686) |", "|---|---|---|---|"]
    for f64, f32 in zip(rec["64-bit"]["fields"], rec["32-bit"]["fields"]):
        out.append(f'| `{f64["name"]}` | `{f64["type"]}` | {f64["offset"]} | {f32["offset"]} |')
    out += [f'| size | | {rec["64-bit"]["size"]} | {rec["32-bit"]["size"]} |', ""]
    return out


EXAMPLES = {
    "glasspane": ["Example, C:", "", "```c",
                  "SDL_Window *window = createWin(\"hello\", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 320, 240, 0);",
                  "if (window == NULL) return 1; /* SDL2's reason has been printed */",
                  "SDL_Surface *surface = getWinSur(window);",
                  "SDL_FillRect(surface, NULL, SDL_MapRGB(surface->format, 0, 128, 255));",
                  "updateWinSur(window);", "closeWin(window);", "```", "", "Python:", "", "```python",
                  "import flatsdl as f",
                  "window = f.createWin(b\"hello\", f.SDL_WINDOWPOS_CENTERED, f.SDL_WINDOWPOS_CENTERED, 320, 240, 0)",
                  "assert window is not None", "f.updateWinSur(window)", "f.closeWin(window)", "```", ""],
    "brushwork": ["Example, C:", "", "```c", "SDL_Renderer *renderer = createRenderer(window);",
                  "renderFillRect(renderer, 10, 10, 50, 30, 255, 0, 0, 255); /* colour last, each 0..255 */",
                  "renderDrawLine(renderer, 0, 0, 99, 99, 0, 0, 255, 128);", "renderPresent(renderer);",
                  "freeRender(renderer);", "```", "", "Python:", "", "```python",
                  "renderer = f.createRenderer(window)", "f.renderFillRect(renderer, 10, 10, 50, 30, 255, 0, 0, 255)",
                  "f.renderPresent(renderer)", "f.freeRender(renderer)", "```", ""],
    "inputwell": ["Example, C:", "", "```c", "EveRecord *eve = newEve();", "int type;",
                  "while ((type = eveType(eve)) != -1) {",
                  "    if (type == SDL_KEYDOWN && keyEveCode(eve) == SDLK_ESCAPE) running = 0;",
                  "    if (type == SDL_MOUSEBUTTONDOWN) printf(\"%d %d %d\\n\", mouseEveCode(eve)->x, eve->y, eve->button);",
                  "}", "freeEve(eve);", "```", "", "Python:", "", "```python", "eve = f.newEve()",
                  "while (kind := f.eveType(eve)) != -1:", "    if kind == f.SDL_MOUSEBUTTONDOWN:",
                  "        held = f.mouseEveCode(eve)", "        print(held.x, held.y, held.button)",
                  "f.freeEve(eve)", "```", ""],
    "clockwork": ["Example, C:", "", "```c", "Uint32 start = getTicks();", "/* ... one frame ... */",
                  "Uint32 spent = getTicks() - start;", "if (spent < 16) delayWin(16 - spent);", "```", "",
                  "Python:", "", "```python", "start = f.getTicks()", "spent = f.getTicks() - start",
                  "if spent < 16:", "    f.delayWin(16 - spent)", "```", ""],
}


def outputs(api):
    return {"docs/api.md": whole(api_markdown(api))}

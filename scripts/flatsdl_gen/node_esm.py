"""The Node binding's ES module face: index.mjs gives the CommonJS module's
one object as its default export and each of its members by name (Node
finds no names in a module.exports built at run time), and index.d.mts
types both from index.d.ts."""
from .model import handle_kinds, notice
from .write import whole

# What index.js offers beside the exports, the helpers and the constants.
MODULE_VALUES = ["VERSION", "EXPORTS", "LIB_DIR", "FAST"]
# What index.d.ts declares beside the kinds of handle.
TYPES = ["Mouse", "Flatsdl"]


def names(api):
    return (MODULE_VALUES + [e["name"] for e in api["exports"]] + [h["name"] for h in api["helpers"]]
            + [c["name"] for c in api["constants"]])


def module(api):
    out = [notice("//"), "import flatsdl from './index.js';", "", "export default flatsdl;",
           "export const {"]
    out += [f"  {name}," for name in names(api)]
    out.append("} = flatsdl;")
    return out


def types(api):
    out = [notice("//"), "import flatsdl from './index.js';", "", "export default flatsdl;",
           f"export type {{ {', '.join(handle_kinds(api) + TYPES)} }} from './index.js';"]
    out += [f"export declare const {name}: typeof flatsdl.{name};" for name in names(api)]
    return out


def outputs(api):
    return {"bindings/node/index.mjs": whole(module(api)), "bindings/node/index.d.mts": whole(types(api))}

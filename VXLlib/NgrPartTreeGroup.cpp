/*
 * Turns part tree text into compact command programs and plays such programs back on the model
 * matrix stack. On reading, NgrParseTreeLine classifies a line, NgrReadTreeText turns it into a
 * command and collects the constants, and NgrReadPartTree copies the lists into an allocated tree.
 * Drawing goes through runTree to NgrRunTreeCommands, which calls back for the draw commands. Both
 * halves share one argument code: 0 means the next constant in order, k + 1 means parameter k. A
 * tree just read holds part numbers in place of pointers, and its draws are skipped until these
 * are replaced.
 */
#include "VXLlib/NgrPartTreeGroup.h"

#include <cerrno>
#include <cmath>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrDispPart.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrSetPartGroup.h"
#include "platform/plat.h"

namespace {

// The parser adds an axis number 0..2 to OP_TRANSLATE_X and OP_ROTATE_X, so x, y and z must stay
// consecutive. 0 is kept free as the operation of a line that does nothing.
enum : uint16_t {
    OP_PUSH = 1,
    OP_POP = 2,
    OP_TRANSLATE_X = 3,
    OP_TRANSLATE_Y = 4,
    OP_TRANSLATE_Z = 5,
    OP_ROTATE_X = 6,
    OP_ROTATE_Y = 7,
    OP_ROTATE_Z = 8,
    OP_DRAW = 9,
    OP_SCALE = 10,
};

// A tree's part list holds 1-based part numbers until it is resolved; such an
// entry is never a pointer to a part.
bool resolved(const NGR_PART* p) {
    // keepPartNumber accepts numbers up to 0x7FFF, so an unresolved entry lies below this bound.
    // Null counts as unresolved too.
    return reinterpret_cast<uintptr_t>(p) >= 0x10000;
}

// Travels through the interpreter's void* context to drawTreePart. It lives on runTree's stack, so
// it is valid only during that run.
struct TreeDraw {
    const NGR_PART_TREE* tree;
    bool env;
    int texture;
};

void drawTreePart(int index, void* context) {
    const TreeDraw* d = static_cast<const TreeDraw*>(context);
    // The index comes straight from a command's argument, so it is checked against the list before
    // use.
    if (d->tree->part == nullptr || index >= d->tree->part_num) return;
    NGR_PART* p = d->tree->part[index];
    if (!resolved(p)) return;
    // Both conditions are needed: a part without the environment flag is drawn the ordinary way
    // even in an environment-mapped run.
    if (d->env && (p->mapping & NGR_MAPPING_ENV))
        NgrDrawPartEnvMapping(p, d->texture);
    else
        NgrDispPart(p);
}

void runTree(const NGR_PART_TREE* tree, bool env, int texture, const float* parameters) {
    if (tree == nullptr || tree->command == nullptr) return;
    TreeDraw d{tree, env, texture};
    NgrRunTreeCommands(tree->command, tree->command_num, tree->constant, tree->const_num, parameters,
                       drawTreePart, &d);
}

}  // namespace

void NgrRunTreeCommands(const NGR_PART_COMMAND* commands, int count, const float* constants,
                        int constNum, const float* parameters, void (*draw)(int index, void* context),
                        void* context) {
    // Constants carry no index; they are matched to commands purely by order. For "tx 5", "ry $0",
    // "sx 2" the arguments are 0, 1, 0 and the constants 5, 2, so the scale takes the second one.
    // Restarting at 0 makes each run read the same values.
    int nextConstant = 0;
    auto value = [&](uint16_t source) -> float {
        if (source == 0) {
            const int k = nextConstant++;
            return constants != nullptr && k < constNum ? constants[k] : 0.0f;
        }
        // source is at least 1 here. The array's length is unknown at this point, so the caller
        // must supply elements up to the highest parameter used.
        return parameters != nullptr ? parameters[source - 1] : 0.0f;
    };
    for (int i = 0; i < count; ++i) {
        const NGR_PART_COMMAND c = commands[i];
        switch (c.op) {
        case OP_PUSH: NgrPushMatrix(); break;
        case OP_POP: NgrPopMatrix(); break;
        case OP_TRANSLATE_X: NgrTranslateXf(value(c.arg)); break;
        case OP_TRANSLATE_Y: NgrTranslateYf(value(c.arg)); break;
        case OP_TRANSLATE_Z: NgrTranslateZf(value(c.arg)); break;
        case OP_ROTATE_X: NgrRotateXf(value(c.arg)); break;
        case OP_ROTATE_Y: NgrRotateYf(value(c.arg)); break;
        case OP_ROTATE_Z: NgrRotateZf(value(c.arg)); break;
        case OP_SCALE: NgrScalef(value(c.arg)); break;
        case OP_DRAW: draw(c.arg, context); break;
        default: break;
        }
    }
}

void NgrDrawPartTree(const NGR_PART_TREE* tree, const float* parameters) {
    runTree(tree, false, -1, parameters);
}

void NgrDrawPartTreeEnvMapping(const NGR_PART_TREE* tree, int textureNumber, const float* parameters) {
    runTree(tree, true, textureNumber, parameters);
}

void NgrDrawScenePartTree(int treeId, const float* parameters) {
    NgrDrawPartTree(NgrGetScenePartTree(treeId), parameters);
}

// The scene texture ID is converted here because the inner call takes a texture number; a null
// tree is caught in runTree.
void NgrDrawScenePartTreeEnvMapping(int treeId, int textureId, const float* parameters) {
    NgrDrawPartTreeEnvMapping(NgrGetScenePartTree(treeId), NgrGetSceneTextureID(textureId), parameters);
}

// ---- the text format ------------------------------------------------------------

bool NgrParseTreeLine(const char* line, NGR_TREE_LINE* out) {
    char w1[64] = "", w2[64] = "", w3[64] = "";
    *out = NGR_TREE_LINE{};
    out->kind = NGR_TREE_LINE::None;
    // A line without words is accepted as kind None, which the reader still stores as a do-nothing
    // command.
    if (std::sscanf(line, "%63s %63s %63s", w1, w2, w3) < 1) return true;
    std::snprintf(out->word, sizeof out->word, "%s", w2);
    std::snprintf(out->third, sizeof out->third, "%s", w3);
    // Only the first character selects the kind of line; for t, r and s the second one gives the
    // axis.
    switch (w1[0]) {
    case '{':
        out->kind = NGR_TREE_LINE::Push;
        out->op = OP_PUSH;
        return true;
    case '}':
        out->kind = NGR_TREE_LINE::Pop;
        out->op = OP_POP;
        return true;
    case 'i':
        // The second word names the part: "p<n>" in a part tree, a file in a
        // motion tree; each reader reads it its own way.
        out->kind = NGR_TREE_LINE::Part;
        return w2[0] != '\0';
    case 't':
    case 'r':
    case 's': {
        const char axis = w1[1];
        int a = axis == 'x' ? 0 : axis == 'y' ? 1 : axis == 'z' ? 2 : -1;
        if (w1[0] == 's' && a != 0) {
            // Only a uniform scale exists: "sy" and "sz" lines are dropped; an
            // unknown axis takes a slot that does nothing.
            out->kind = a > 0 ? NGR_TREE_LINE::Dropped : NGR_TREE_LINE::None;
            return true;
        }
        if (a < 0) return true;  // a slot that does nothing
        out->kind = NGR_TREE_LINE::Value;
        // The axis number is added to the x operation: "ry" has a = 1, so 6 + 1 = 7, OP_ROTATE_Y.
        out->op = static_cast<uint16_t>(w1[0] == 't' ? OP_TRANSLATE_X + a
                                        : w1[0] == 'r' ? OP_ROTATE_X + a
                                                       : OP_SCALE);
        if (w2[0] == '$') {
            char* end = nullptr;
            errno = 0;
            const long k = std::strtol(w2 + 1, &end, 10);
            // A bare "$" has no digits and is refused. k stops at 0xFFFE because k + 1 must fit
            // the 16-bit argument; "$3" becomes source 4, which leaves 0 to mean a constant.
            if (end == w2 + 1 || errno != 0 || k < 0 || k > 0xFFFE) return false;
            out->parameter = true;
            out->source = static_cast<int32_t>(k + 1);
        } else {
            // A number that overflows ("1e39") or names none ("inf", "nan") is refused.
            if (std::sscanf(w2, "%f", &out->constant) != 1 || !std::isfinite(out->constant)) return false;
        }
        return true;
    }
    default:
        return true;  // a slot that does nothing
    }
}

bool NgrReadTreeText(const char* path,
                     int (*part)(const NGR_TREE_LINE& line, int lineNo, const char* text, void* context),
                     void* context, NGR_TREE_TEXT* out) {
    FILE* f = NgrOpenTextFile(path, "r");
    if (f == nullptr) {
        std::perror(path);
        return false;
    }
    // count_commands and the second pass in one: the lines are kept, then the
    // caller makes the record and its arrays to their exact counts.
    char line[256];
    int lineNo = 0;
    bool ok = true;
    while (ok && NgruCfgets(line, sizeof line, f) != nullptr) {
        ++lineNo;
        NGR_TREE_LINE l;
        if (!NgrParseTreeLine(line, &l)) {
            plat::debugf("%s : line %d cannot be read: %s", path, lineNo, line);
            ok = false;
            break;
        }
        // A dropped line leaves no command at all, whereas kind None falls through and is stored
        // as operation 0.
        if (l.kind == NGR_TREE_LINE::Dropped) continue;
        NGR_PART_COMMAND c{0, 0};
        if (l.kind == NGR_TREE_LINE::Push || l.kind == NGR_TREE_LINE::Pop) {
            c.op = l.op;
        } else if (l.kind == NGR_TREE_LINE::Value) {
            c.op = l.op;
            if (l.parameter) {
                c.arg = static_cast<uint16_t>(l.source);
                // Counts uses, not distinct parameters: two lines with "$0" add 2.
                ++out->params;
            } else {
                // The argument stays 0, so the constant must be appended in step with its command.
                out->constants.push_back(l.constant);
            }
        } else if (l.kind == NGR_TREE_LINE::Part) {
            const int index = part(l, lineNo, line, context);
            if (index < 0) {
                ok = false;
                break;
            }
            c.op = OP_DRAW;
            c.arg = static_cast<uint16_t>(index);
        }
        out->commands.push_back(c);
        // The counts end up in signed 16-bit fields, which hold at most 0x7FFF. Parts and
        // parameter uses need no test of their own, since each comes with one command.
        if (out->commands.size() > 0x7FFF || out->constants.size() > 0x7FFF) {
            plat::debugf("%s : too many commands\n", path);
            ok = false;
        }
    }
    std::fclose(f);
    return ok;
}

namespace {

struct PartNumbers {
    const char* path;
    std::vector<NGR_PART*> parts;
};

// "i p<n>": the digits after the first character give the scene part number (from 1).
int keepPartNumber(const NGR_TREE_LINE& l, int lineNo, const char* text, void* context) {
    PartNumbers* p = static_cast<PartNumbers*>(context);
    char* end = nullptr;
    errno = 0;
    const long n = std::strtol(l.word + 1, &end, 10);
    // "p12" gives 12, while "p" and "p0" are refused. The parser has already ensured that the word
    // is not empty, so skipping its first character stays inside the string.
    if (end == l.word + 1 || errno != 0 || n < 1 || n > 0x7FFF) {
        plat::debugf("%s : line %d names no part: %s", p->path, lineNo, text);
        return -1;
    }
    // The number itself is stored in the pointer slot, to be replaced later. A part named twice
    // gets two entries, and the returned index is the 0-based position in this list.
    p->parts.push_back(reinterpret_cast<NGR_PART*>(static_cast<intptr_t>(n)));
    return static_cast<int>(p->parts.size() - 1);
}

}  // namespace

NGR_PART_TREE* NgrReadPartTree(const char* path) {
    PartNumbers numbers{path, {}};
    NGR_TREE_TEXT text;
    // The tree is allocated only after the whole file has been read, so a refused file leaves
    // nothing to free.
    if (!NgrReadTreeText(path, keepPartNumber, &numbers, &text)) return nullptr;

    NGR_PART_TREE* t = static_cast<NGR_PART_TREE*>(NgruCmalloc(sizeof(NGR_PART_TREE)));
    std::memset(t, 0, sizeof *t);
    t->command_num = static_cast<int16_t>(text.commands.size());
    t->command = NgrTreeArray(text.commands, true);
    t->part_num = static_cast<uint16_t>(numbers.parts.size());
    t->part = NgrTreeArray(numbers.parts, true);
    t->const_num = static_cast<int16_t>(text.constants.size());
    // Null when the tree has no constants, which the interpreter tests for.
    t->constant = NgrTreeArray(text.constants, false);
    t->param_num = static_cast<int16_t>(text.params);
    return t;
}

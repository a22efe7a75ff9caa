// Part trees: short programs of matrix-stack commands and part draws.
//
// Each command is an operation and an argument: 1 push, 2 pop, 3-5 translate
// along x, y, z, 6-8 rotate about x, y, z (degrees), 10 uniform scale (all on the
// model's own axes), 9 draw the part at the argument's index in the tree's part
// list. The value of a translate, rotate or scale comes from its argument: 0 takes
// the tree's next constant (in order, from the first at every draw), k >= 1 takes
// element k - 1 of the caller's parameters. Any other operation does nothing.
//
// The part tree text format (.mod), one command a line ("#" lines are comments):
//   {  push               }  pop
//   tx ty tz <value>      translate       rx ry rz <value>   rotate (degrees)
//   sx <value>            scale ("sy" and "sz" lines are dropped)
//   i p<n>                draw part n (from 1) of the scene
// where <value> is a number (a constant of the tree) or $<k> (parameter k, from 0).
#pragma once

#include <cstring>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrScene.h"

// Runs the tree's commands. parameters may be null when no command reads one.
void NgrDrawPartTree(const NGR_PART_TREE* tree, const float* parameters);
// The same, but environment-mapped parts are drawn with the texture number.
void NgrDrawPartTreeEnvMapping(const NGR_PART_TREE* tree, int textureNumber, const float* parameters);
// By scene IDs (a tree ID, a scene texture ID).
void NgrDrawScenePartTree(int treeId, const float* parameters);
void NgrDrawScenePartTreeEnvMapping(int treeId, int textureId, const float* parameters);

// Reads a part tree text file; the new tree (its part list still holding 1-based
// scene part numbers until NgrSetPartAddToPartTree), or null when the file cannot
// be opened or holds a line that cannot be read. Free it with NgrFreePartTree.
NGR_PART_TREE* NgrReadPartTree(const char* path);

// The interpreter shared by part trees and motion trees: runs `count` commands,
// taking constants from `constants` (constNum of them; a value source past the
// last constant reads 0) and drawing with draw(index, context) for operation 9.
void NgrRunTreeCommands(const NGR_PART_COMMAND* commands, int count, const float* constants,
                        int constNum, const float* parameters, void (*draw)(int index, void* context),
                        void* context);

// ---- shared by the text readers of part trees and motion trees ----

// One line of a tree text file, parsed.
struct NGR_TREE_LINE {
    enum Kind { None, Push, Pop, Value, Part, Dropped } kind;
    uint16_t op;          // for Push, Pop and Value
    bool parameter;       // Value: $k
    int32_t source;       // Value: parameter number k + 1 (parameter)
    float constant;       // Value: the constant
    char word[64];        // Part: the second word as written
    char third[64];       // the third word ("" when none)
};
// Parses a line ("%s %s %s", each word at most 63 characters). False for a line
// whose value cannot be read or whose part line names nothing.
bool NgrParseTreeLine(const char* line, NGR_TREE_LINE* out);

// The commands, constants and parameter count a tree text file gives.
struct NGR_TREE_TEXT {
    std::vector<NGR_PART_COMMAND> commands;
    std::vector<float> constants;
    int params = 0;
};
// Reads a tree text file line by line into *out. Each part line goes to
// part(line, lineNo, text, context), which returns the index of the part it
// keeps, or -1 to refuse the file (it says why); the command draws that index.
// False (with a debug message naming the file) when the file cannot be opened,
// a line cannot be read, a part line is refused or there are too many commands.
bool NgrReadTreeText(const char* path,
                     int (*part)(const NGR_TREE_LINE& line, int lineNo, const char* text, void* context),
                     void* context, NGR_TREE_TEXT* out);
// A tree's array made from its list with the library's allocator; null for an
// empty list unless `always`.
template <class T>
T* NgrTreeArray(const std::vector<T>& v, bool always) {
    if (v.empty() && !always) return nullptr;
    T* a = static_cast<T*>(NgruCmalloc(sizeof(T) * v.size()));
    if (!v.empty()) std::memcpy(a, v.data(), sizeof(T) * v.size());
    return a;
}

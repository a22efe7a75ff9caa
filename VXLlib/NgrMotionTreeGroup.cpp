/*
 * Loads, draws and frees trees of drawing commands that own the parts they draw. NgrReadMotionTree
 * has NgrReadTreeText parse the text with readHeldPart as its callback, which loads one part file
 * and returns its position in a list; that list becomes the tree's part array. When drawing,
 * NgrRunTreeCommands gets drawHeldPart, which turns such an index back into a part. The arrays
 * belong to the tree, so NgrFreeMotionTree must release them with it.
 */
#include "VXLlib/NgrMotionTreeGroup.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrDispPart.h"
#include "VXLlib/NgrPartTreeGroup.h"
#include "VXLlib/NgrSetPartGroup.h"
#include "platform/plat.h"

namespace {

void drawHeldPart(int index, void* context) {
    NGR_MOTION_TREE* t = static_cast<NGR_MOTION_TREE*>(context);
    // An index at or past part_num is skipped: with two parts held, index 2 draws nothing.
    if (t->part != nullptr && index < t->part_num) NgrDispPart(&t->part[index]);
}

}  // namespace

void NgrDispMotionTree(NGR_MOTION_TREE* tree, const float* parameters) {
    if (tree == nullptr || tree->command == nullptr) return;
    NgrRunTreeCommands(tree->command, tree->command_num, tree->constant, tree->const_num, parameters,
                       drawHeldPart, tree);
}

// The mapping is set on the held parts themselves and is not taken off after the draw.
void NgrDrawMotionTreeEnvMapping(NGR_MOTION_TREE* tree, int textureNumber, const float* parameters) {
    if (tree == nullptr) return;
    for (int i = 0; i < tree->part_num; ++i) NgrSetPartEnvMapping(&tree->part[i], textureNumber);
    NgrDispMotionTree(tree, parameters);
}

void NgrFreeMotionTree(NGR_MOTION_TREE* tree) {
    if (tree == nullptr) return;
    NgruCfree(tree->command);
    // Each part's own arrays go first, because the pointers to them live in the part array freed
    // next.
    if (tree->part != nullptr)
        for (int i = 0; i < tree->part_num; ++i) NgrFreePart(&tree->part[i]);
    NgruCfree(tree->part);
    NgruCfree(tree->constant);
    NgruCfree(tree);
}

void NgrSetTextureIDtoMotionTree(NGR_MOTION_TREE* tree, const int32_t* textureNumbers) {
    if (tree == nullptr) return;
    for (int i = 0; i < tree->part_num; ++i)
        if (tree->part[i].textured) NgrSetTextureIDtoPart(&tree->part[i], textureNumbers);
}

namespace {

struct HeldParts {
    const char* directory;
    std::vector<NGR_PART> parts;
};

// "i body. [A]": the word ends with the dot of the file name, so "body." names
// body.dtg in the tree's folder; a third word starting with A marks the part
// for alpha.
int readHeldPart(const NGR_TREE_LINE& l, int, const char*, void* context) {
    HeldParts* h = static_cast<HeldParts*>(context);
    // Directory "motion" and word "body." give motion\body.dtg; a null directory means the current
    // one.
    const std::string file = std::string(h->directory != nullptr ? h->directory : ".") + "\\" + l.word + "dtg";
    NGR_PART p{};
    if (NgrReadPart(file.c_str(), &p) != 0) return -1;
    if (l.third[0] == 'A' || l.third[0] == 'a') NgrSetAAtoPart(&p, 1);
    h->parts.push_back(p);
    return static_cast<int>(h->parts.size() - 1);
}

}  // namespace

NGR_MOTION_TREE* NgrReadMotionTree(const char* path, const char* directory) {
    HeldParts held{directory, {}};
    NGR_TREE_TEXT text;
    if (!NgrReadTreeText(path, readHeldPart, &held, &text)) {
        // Parts loaded before the failure belong to no tree yet, so they are freed here.
        for (NGR_PART& p : held.parts) NgrFreePart(&p);
        return nullptr;
    }
    NGR_MOTION_TREE* t = static_cast<NGR_MOTION_TREE*>(NgruCmalloc(sizeof(NGR_MOTION_TREE)));
    std::memset(t, 0, sizeof *t);
    t->command_num = static_cast<int16_t>(text.commands.size());
    t->command = NgrTreeArray(text.commands, true);
    t->part_num = static_cast<uint16_t>(held.parts.size());
    t->part = NgrTreeArray(held.parts, true);
    t->const_num = static_cast<int16_t>(text.constants.size());
    t->constant = NgrTreeArray(text.constants, false);
    t->param_num = static_cast<int16_t>(text.params);
    return t;
}

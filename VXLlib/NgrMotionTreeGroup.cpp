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
    if (t->part != nullptr && index < t->part_num) NgrDispPart(&t->part[index]);
}

}  // namespace

void NgrDispMotionTree(NGR_MOTION_TREE* tree, const float* parameters) {
    if (tree == nullptr || tree->command == nullptr) return;
    NgrRunTreeCommands(tree->command, tree->command_num, tree->constant, tree->const_num, parameters,
                       drawHeldPart, tree);
}

void NgrDrawMotionTreeEnvMapping(NGR_MOTION_TREE* tree, int textureNumber, const float* parameters) {
    if (tree == nullptr) return;
    for (int i = 0; i < tree->part_num; ++i) NgrSetPartEnvMapping(&tree->part[i], textureNumber);
    NgrDispMotionTree(tree, parameters);
}

void NgrFreeMotionTree(NGR_MOTION_TREE* tree) {
    if (tree == nullptr) return;
    NgruCfree(tree->command);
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

NGR_MOTION_TREE* NgrReadMotionTree(const char* path, const char* directory) {
    FILE* f = NgrOpenTextFile(path, "r");
    if (f == nullptr) {
        std::perror(path);
        return nullptr;
    }
    std::vector<NGR_PART_COMMAND> commands;
    std::vector<NGR_PART> parts;
    std::vector<float> constants;
    int params = 0;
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
        if (l.kind == NGR_TREE_LINE::Dropped) continue;
        NGR_PART_COMMAND c{0, 0};
        if (l.kind == NGR_TREE_LINE::Push || l.kind == NGR_TREE_LINE::Pop) {
            c.op = l.op;
        } else if (l.kind == NGR_TREE_LINE::Value) {
            c.op = l.op;
            if (l.parameter) {
                c.arg = static_cast<uint16_t>(l.source);
                ++params;
            } else {
                constants.push_back(l.constant);
            }
        } else if (l.kind == NGR_TREE_LINE::Part) {
            // The word ends with the dot of the file name: "body." names body.dtg.
            const std::string file = std::string(directory != nullptr ? directory : ".") + "\\" + l.word + "dtg";
            NGR_PART p{};
            if (NgrReadPart(file.c_str(), &p) != 0) {
                ok = false;
                break;
            }
            if (l.third[0] == 'A' || l.third[0] == 'a') NgrSetAAtoPart(&p, 1);
            c.op = 9;
            c.arg = static_cast<uint16_t>(parts.size());
            parts.push_back(p);
        }
        commands.push_back(c);
        if (commands.size() > 0x7FFF || parts.size() > 0xFFFF || constants.size() > 0x7FFF) {
            plat::debugf("%s : too many commands\n", path);
            ok = false;
        }
    }
    std::fclose(f);
    if (!ok) {
        for (NGR_PART& p : parts) NgrFreePart(&p);
        return nullptr;
    }
    NGR_MOTION_TREE* t = static_cast<NGR_MOTION_TREE*>(NgruCmalloc(sizeof(NGR_MOTION_TREE)));
    std::memset(t, 0, sizeof *t);
    t->command_num = static_cast<int16_t>(commands.size());
    t->command = static_cast<NGR_PART_COMMAND*>(NgruCmalloc(sizeof(NGR_PART_COMMAND) * commands.size()));
    if (!commands.empty()) std::memcpy(t->command, commands.data(), sizeof(NGR_PART_COMMAND) * commands.size());
    t->part_num = static_cast<uint16_t>(parts.size());
    t->part = static_cast<NGR_PART*>(NgruCmalloc(sizeof(NGR_PART) * parts.size()));
    if (!parts.empty()) std::memcpy(t->part, parts.data(), sizeof(NGR_PART) * parts.size());
    t->const_num = static_cast<int16_t>(constants.size());
    if (!constants.empty()) {
        t->constant = static_cast<float*>(NgruCmalloc(sizeof(float) * constants.size()));
        std::memcpy(t->constant, constants.data(), sizeof(float) * constants.size());
    }
    t->param_num = static_cast<int16_t>(params);
    return t;
}

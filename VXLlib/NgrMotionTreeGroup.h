// Motion trees: part trees that hold their parts themselves, read from a motion
// tree text file and the part text files it names.
//
// The text format is the part tree's (see NgrPartTreeGroup.h), except that a part
// line names a part text file: "i body." names body.dtg in the given folder, and
// a third word beginning with "A" or "a" marks the part for antialiasing.
#pragma once

#include "VXLlib/NgrScene.h"

struct NGR_MOTION_TREE {
    int16_t command_num;
    NGR_PART_COMMAND* command;
    uint16_t part_num;
    NGR_PART* part;      // part_num records, held by the tree
    int16_t const_num;
    float* constant;     // null when none
    int16_t param_num;
};

// Runs the tree's commands (operation 9 draws the held part at the argument's
// index with NgrDispPart).
void NgrDispMotionTree(NGR_MOTION_TREE* tree, const float* parameters);
// Makes every held part environment-mapped with the texture number, then draws.
void NgrDrawMotionTreeEnvMapping(NGR_MOTION_TREE* tree, int textureNumber, const float* parameters);
// Reads a motion tree text file and its part files (folder `directory`); the new
// tree, or null when a file cannot be opened or read.
NGR_MOTION_TREE* NgrReadMotionTree(const char* path, const char* directory);
// Frees the tree, its parts' arrays and its own arrays; null is ignored.
void NgrFreeMotionTree(NGR_MOTION_TREE* tree);
// NgrSetTextureIDtoPart on every held textured part.
void NgrSetTextureIDtoMotionTree(NGR_MOTION_TREE* tree, const int32_t* textureNumbers);

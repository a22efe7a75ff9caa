// The text model formats: parts (.dtg), the scene description that names part,
// tree and texture files, and the comment-skipping line reader they share. The
// game loads binary scene files only; the text forms serve as a readable source
// of models for tools.
//
// Part text format (lines starting with "#" are comments, "#$" lines are not):
//   colour flag, shading flags, textured, mapping flags
//   eight lines: the bounding box corners x y z
//   triangle count; edge count
//   per triangle two lines:
//     plane a b c d, colour index[, texture index when textured]
//     three vertex indices, three edge indices[, three normal indices when the
//     shading byte is 1][, three uv indices when textured]
//   vertex count, then x y z a line; colour count, then red green blue a line;
//   when the shading byte is 1: normal count, then x y z a line;
//   when textured: uv count, then u v a line.
#pragma once

#include <cstddef>
#include <cstdio>

#include "VXLlib/NgrScene.h"

// Reads the next line that counts into line (at most size - 1 characters; the
// rest of a longer line is skipped): a line counts when it holds a word and its
// first word does not begin with "#", though one beginning with "#$" counts.
// Returns line, or null at the end of the file.
char* NgruCfgets(char* line, int size, FILE* file);

// Opens a text file named the game's way (backslashes separate folders).
FILE* NgrOpenTextFile(const char* path, const char* mode);

// Reads a part text file into the record (overwritten). 0; -1 when the file
// cannot be opened (reported with the path) or holds data that does not make a
// drawable part (reported naming the file; the record is then left zeroed).
// Raises the loaded maxima that size the part display's work area.
int NgrReadPart(const char* path, NGR_PART* part);
// Writes the part in the part text format. 0, or -1 when the file cannot be created.
int NgrWritePart(const char* path, const NGR_PART* part);

// Loads a text scene description into the next scene slot: "$PARTS" (a count,
// then "name number" lines: part\name.dtg), "$TREE" (a count, then "name" lines:
// tree\name.mod) and "$TEXTURE" (the number of texture lines and the size of the
// texture table, then "name position unused" lines: texture\name.3df at the
// 1-based position), all beside the description. Returns slot << 24 like
// NgrReadSceneInfBin, or -1. Every position of the texture table must be named
// exactly once.
int NgrReadSceneInf(const char* path);

// Checks of the data files the game loads: a cheap one at start-up (is each file
// whole: there, not empty, its header readable and the sizes and block lengths
// it states inside the file, without decoding anything), and a full one for
// `ks3030 --check-data` (each file decoded as the game's reader takes it).
#pragma once

#include <string>

// The kinds of file, told by the name's extension: ".bin" scene files, ".3df"
// textures, ".bmp" the opening picture, ".arc" the sound archive, ".wav" the
// music tracks (both checks read a track whole, as the music player does).
// Both take the file's host path (plat::resolvePath of its game path) and return
// true for a file that passes; otherwise false with *why, a short text saying
// what is wrong. A path whose extension none of the kinds has is checked for
// being there and not empty only.
bool dataFileWhole(const std::string& hostPath, std::string* why);
bool dataFileLoads(const std::string& hostPath, std::string* why);

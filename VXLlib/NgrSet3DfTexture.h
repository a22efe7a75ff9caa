// A texture from a `.3df` file.
#pragma once

// Loads the file and records the texture's upload; the texture number, or -1.
int NgrSet3DfTexture(const char* path);

// TEMPORARY until the settings store's reg.h is merged.
#pragma once
enum { REG_PATH_MAX = 260 };
int regInstallDir(char* buffer);

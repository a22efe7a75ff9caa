// The rendering library's public interface: one include for every unit.
#pragma once

#include "VXLlib/Cmalloc.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrMulti3dftextureManager.h"

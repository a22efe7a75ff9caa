// The rendering library's public interface: one include for every unit.
#pragma once

#include "VXLlib/Cmalloc.h"
#include "VXLlib/Exproduc.h"
#include "VXLlib/Invmtx.h"
#include "VXLlib/Mtxbymtx.h"
#include "VXLlib/NgrAppWindow.h"
#include "VXLlib/NgrD3DBufferingMode.h"
#include "VXLlib/NgrD3DLoadTextureSurf.h"
#include "VXLlib/NgrMathFuncs.h"
#include "VXLlib/NgrMulti3dftextureManager.h"
#include "VXLlib/NgrPrjGroup.h"
#include "VXLlib/NgrViewMtx.h"

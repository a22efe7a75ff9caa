// Stand-ins for the sprite-font text until the font unit lands: nothing is drawn,
// the cursor does not move, a data error still ends the program.
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "platform/plat.h"
#include "runtime/Ascii.h"

// Holds the text state and gives the text calls empty bodies, so code that prints can link and run
// without output. The functions below neither read nor write these globals. Only the two reporting
// functions act: debugPrint forwards its arguments to the platform log, and readErrorReport ends
// the process.
float ascPosition[2];
int ascDispSize[2];
uint8_t ascColor[4][4];
int ascPriority = 1;
uint8_t ascKind = 0;
int ascNormalSize = 0;
float maskSizeRate = 0;
float asciiSizeRate = 0;
int ascSceneID = -1;
int ascTexID = -1;
int overseaFile = 0;

void initAscii() {}
void pstr(const char*) {}
void pstrC(const char*) {}
void pstrR(const char*) {}
void pstrOrder(const char*, int) {}
void pstrCOrder(const char*, int) {}
void pdecU(unsigned) {}
void pdec(int) {}
void pdec8(int) {}
void pdec16(int) {}
void pdecF(float) {}
void phex4(unsigned) {}
void phex8(unsigned) {}
void phex16(unsigned) {}
void phex32(unsigned) {}
void pbin8(unsigned) {}
void pstr2(const char*) {}
void pstr2C(const char*) {}
void pstr2R(const char*) {}
void pstr2Order(const char*, int) {}
void pstr2COrder(const char*, int) {}
void pdec2(int) {}
void pstr3(const char*) {}
void pstr3C(const char*) {}
void pstr3R(const char*) {}
void pstr3Order(const char*, int) {}
void pstr3COrder(const char*, int) {}
void pdec3(int) {}
void LOCATE3D(float, float, float) {}
void drawCursor(int) {}
// Does not return: the message goes to the debug log and to stderr, then the process exits with
// status 2. A null name prints as empty text, and std::exit does not destroy the callers' local
// objects.
void readErrorReport(const char* fileName) {
    plat::debugf("READ ERROR!! %s\n", fileName ? fileName : "");
    std::fprintf(stderr, "READ ERROR!! %s\n", fileName ? fileName : "");
    std::exit(2);
}
void debugPrint(const char* format, ...) {
    va_list ap;
    va_start(ap, format);
    plat::vdebugf(format, ap);
    va_end(ap);
}
void drawEpisode() {}

// Ravo's throw: the model of every throw (fighters/throw.h), with his blaze core
// burning around him while he holds the victim.
#include "fighters/ravo/ravoScript.h"
#include "fighters/throw.h"

void ravoScript::throw_(PL_DATA* pl) { throwAction(pl, throwTbl[FT_RAVO]); }

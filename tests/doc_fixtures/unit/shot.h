// The fixture's only unit; its tables went into it.
#pragma once

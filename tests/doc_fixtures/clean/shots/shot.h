// A file for the document check's fixture to name.
#pragma once

#!/bin/sh
# What is still a stand-in, read from the tree: every pending unit
# (*Pending.cpp) and what it stands in for.
#
#   tools/pending.sh        (or `make pending`)
#
# For each unit: the processes that end at once (KS_PENDING_TASK), and the
# functions it defines (a stand-in body keeping the name and contract of what
# replaces it; a move's row is given from player/moveRows.h). Helpers inside a
# unit's anonymous namespace are not listed.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
cd "$root"

units=$(find . -name '*Pending.cpp' -not -path './build*' -not -path './.git/*' | sed 's#^\./##' | sort)
if [ -z "$units" ]; then
    echo "No pending units: nothing is a stand-in."
    exit 0
fi

count=0
for unit in $units; do
    echo "$unit"
    awk -v rows=player/moveRows.h '
        BEGIN {
            # X(number, NAME, entry, owner) rows of the move table.
            while ((getline line < rows) > 0) {
                if (match(line, /X\( *[0-9]+, *[A-Z0-9_]+, *[A-Za-z0-9_]+,/)) {
                    split(substr(line, RSTART + 2, RLENGTH - 3), f, /, */)
                    gsub(/ /, "", f[1]); gsub(/ /, "", f[2]); gsub(/ /, "", f[3])
                    row[f[3]] = "row " f[1] " MV_" f[2]
                }
            }
            hidden = 0
        }
        function moveOf(name) { return (name in row) ? "  (" row[name] ")" : "" }
        /^namespace *\{/ { hidden = 1; next }
        hidden && /^\} *\/\/ *namespace/ { hidden = 0; next }
        hidden { next }
        /^KS_PENDING_TASK\(/ {
            name = $0; sub(/^KS_PENDING_TASK\(/, "", name); sub(/\).*$/, "", name)
            printf "  process %s: ends at once\n", name; next
        }
        # A definition at the left margin: a return type, a name and "(" , not a
        # declaration ending in ";".
        /^[A-Za-z_][A-Za-z0-9_:<>,]*[ *&]+[A-Za-z_][A-Za-z0-9_]*\(/ && !/;[ \t]*$/ && !/^(return|namespace|using|typedef|struct|enum|class|template|constexpr|static_assert) / {
            name = $0; sub(/\(.*$/, "", name); sub(/^.*[ *&]/, "", name)
            printf "  stand-in %s%s\n", name, moveOf(name)
        }
    ' "$unit"
    count=$((count + 1))
done
echo "$count pending unit(s)."

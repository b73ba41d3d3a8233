#!/usr/bin/env bash
# The same levels, seed and inputs give the same state after every frame in every build (Release
# or sanitizers, gcc or clang): the soak's state hashes match the ones recorded with the tool.
# After a change that alters play on purpose, record them again:
#   prism-soak --frames 900 --seed 3 --hash > tests/levels/fixtures/state-hashes.txt
set -uo pipefail
soak="$1"
recorded="$2"
diff <("$soak" --frames 900 --seed 3 --hash) "$recorded" || { echo "the state hashes differ from $recorded"; exit 1; }
echo "state hashes as recorded"

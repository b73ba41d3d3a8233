#!/usr/bin/env bash
# Every tool prints its usage for --help (exit 0) and for a wrong argument (exit 1), and writes
# nothing then: not into the folder it runs in, nor into a folder named like the argument.
set -uo pipefail
status=0
for tool in "$@"; do
    name=$(basename "$tool")
    for args in "--help" "--bogus" "--check --help" "--check"; do
        want=1
        [[ "$args" == *--help* ]] && want=0
        place=$(mktemp -d)
        out=$(cd "$place" && "$tool" $args 2>&1)
        code=$?
        if [[ $code -ne $want ]]; then echo "$name $args: exit $code, not $want"; status=1; fi
        if [[ "$out" != *usage:* ]]; then echo "$name $args: no usage printed"; status=1; fi
        if [[ -n "$(ls -A "$place")" ]]; then echo "$name $args: wrote $(ls -A "$place")"; status=1; fi
        rm -rf "$place"
    done
done
exit $status

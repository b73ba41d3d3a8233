#!/usr/bin/env bash
# The web site's privacy page holds the policy the game shows, in each of its seven languages.
set -uo pipefail
source="$1"
page=$(mktemp --suffix=.html)
trap 'rm -f "$page"' EXIT
cmake -DCONTENT="$source/content" -DOUT="$page" -P "$source/app/web/PrivacyPage.cmake" || exit 1
status=0
for code in en ru it es de pt fr; do
    grep -q "<section lang=\"$code\">" "$page" || { echo "no $code section"; status=1; }
done
for said in "Prism Relay collects no personal data" "Prism Relay не собирает никаких личных данных"; do
    grep -q "$said" "$page" || { echo "the page does not say: $said"; status=1; }
done
exit $status

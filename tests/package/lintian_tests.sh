#!/usr/bin/env bash
# The Debian package as Debian's checker sees it: built as scripts/make-deb.sh builds it, then
# lintian --pedantic. Every tag is printed; an error or warning not allowed below fails.
# Usage: lintian_tests.sh SOURCE_DIR PACKAGE_BUILD_DIR
set -u
allowed=(
    # Tags to let pass, each under a comment that says why; none so far.
)
deb=$(bash "$1/scripts/make-deb.sh" "$2") || { echo "FAIL: the package was not built"; exit 1; }
report=$2/lintian.txt
lintian --pedantic --display-info --display-experimental --tag-display-limit 0 --fail-on none \
    "$deb" >"$report" 2>&1
status=$?
cat "$report"
[ $status -eq 0 ] || { echo "FAIL: lintian could not check the package"; exit 1; }
failed=0
while read -r tag; do
    printf '%s\n' "${allowed[@]}" | grep -qx "$tag" && continue
    echo "FAIL: lintian tag $tag"
    failed=1
done < <(sed -n 's/^[EW]: tapestrymix[^:]*: \([^ ]*\).*/\1/p' "$report" | sort -u)
[ $failed -eq 0 ] && echo "PASS: lintian --pedantic finds no error or warning"
exit $failed

#!/usr/bin/env bash
# Checks the tracked tree for what a merge or an editor can leave behind:
# conflict marker lines and whitespace errors (git diff --check against the
# empty tree, so every tracked file is looked at). Fixtures that keep the
# line ends of Windows files are exempt through .gitattributes.
set -euo pipefail
cd "$(dirname "$0")/.."
status=0
if git grep -n -E '^(<<<<<<< |=======$|>>>>>>> )' -- . ':!scripts/check-tree.sh' >&2; then
  echo "check-tree: conflict markers in the tracked files above" >&2
  status=1
fi
empty=$(git hash-object -t tree /dev/null)
if ! git diff --check "$empty" HEAD >&2; then
  echo "check-tree: whitespace errors above (git diff --check)" >&2
  status=1
fi
# Changes not yet committed are checked as well, so a local run sees them.
if ! git diff --check HEAD >&2; then
  echo "check-tree: whitespace errors in uncommitted changes above" >&2
  status=1
fi
[ "$status" -ne 0 ] || echo "check-tree: no conflict markers, no whitespace errors"
exit $status

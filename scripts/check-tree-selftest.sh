#!/usr/bin/env bash
# Shows that scripts/check-tree.sh fails on what it is there to catch: a
# clone of the tree with a planted conflict marker, and one with a trailing
# blank, each committed; the untouched clone passes.
set -euo pipefail
src="$(cd "$(dirname "$0")/.." && pwd)"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
plant() { # name, file, line to append
  git -C "$src" ls-files -z | (cd "$src" && xargs -0 tar cf -) | (mkdir -p "$work/$1" && tar xf - -C "$work/$1")
  (cd "$work/$1" && git init -q && git add -A && git -c user.name=t -c user.email=t@t commit -qm base)
  if [ -n "$2" ]; then
    printf '%s\n' "$3" >>"$work/$1/$2"
    git -C "$work/$1" -c user.name=t -c user.email=t@t commit -qam planted
  fi
}
plant clean "" ""
plant marker docs/glossary.md "<<<<<<< HEAD"
plant blank docs/glossary.md "trailing blank "
"$work/clean/scripts/check-tree.sh" >/dev/null 2>&1 || { echo "check-tree-selftest: the untouched tree fails" >&2; exit 1; }
for t in marker blank; do
  if "$work/$t/scripts/check-tree.sh" >/dev/null 2>&1; then
    echo "check-tree-selftest: a planted $t passes" >&2; exit 1
  fi
done
echo "check-tree-selftest: a planted conflict marker and a trailing blank both fail"

#!/usr/bin/env bash
# Runs ctest with the given arguments once under each locale of
# TEST_LOCALES (default: C.UTF-8 and de_DE.UTF-8), so that the suite sees
# both the decimal point and a user's decimal comma. Every run happens; the
# status is that of the first one that failed.
set -uo pipefail
LOCALES=${TEST_LOCALES:-C.UTF-8 de_DE.UTF-8}
status=0
for loc in $LOCALES; do
  echo "== ctest under LANG=$loc"
  LANG=$loc LC_ALL=$loc ctest "$@"
  rc=$?
  if [ "$rc" -ne 0 ]; then
    echo "== ctest under LANG=$loc failed (status $rc)" >&2
    [ "$status" -ne 0 ] || status=$rc
  fi
done
exit $status

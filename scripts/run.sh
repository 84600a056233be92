#!/usr/bin/env bash
# Builds what running needs, the suite and the empty address book beside it, and starts it.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
bash "$root/scripts/build.sh" horalune addressbook-file
exec "$root/build/horalune"

#!/usr/bin/env bash
# Builds the browser version and tests it: the same autopilot battles as the
# desktop build (under node), then a touch phone in headless Chromium, whose
# screenshots land in docs/web-*.png. Needs the desktop build of
# scripts/test.sh (build-test/) for the comparison.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -x build-test/app/outpost ] || { echo "test_web.sh: run scripts/test.sh first (it builds build-test/)" >&2; exit 2; }
step() {
  local name="$1"
  shift
  local start=$SECONDS
  "$@"
  echo "test_web.sh: $name took $((SECONDS - start)) s" >&2
}
step "building the browser version" bash scripts/web.sh --build
step "the same battles on the desktop and in WebAssembly" bash web/tests/same_battles.sh build-test/app/outpost build-web/root
step "a touch phone in Chromium" python3 web/tests/phone_test.py build-web/site docs

#!/usr/bin/env bash
# Builds the web version and runs its end-to-end tests in headless chromium. Each test file
# serves the site itself on a free localhost port.
# Needs: emscripten, chromium, nodejs and npm (Debian packages); playwright-core comes from
# package-lock.json (npm ci), and drives the chromium found on PATH; it downloads no browser.
set -euo pipefail
cd "$(dirname "$0")/../.."
platform/web/build.sh
if [ ! -f node_modules/playwright-core/package.json ]; then
  npm ci --no-audit --no-fund
fi
exec node --test --test-concurrency="${SUDOKU_WEB_TEST_JOBS:-3}" tests/web/

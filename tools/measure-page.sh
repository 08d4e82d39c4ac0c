#!/usr/bin/env bash
# The page's cold first frame beside a minimal canvas page's, with and without 4 x CPU
# throttling, in Debian's headless Chromium: tools/measure-page.sh [SITE] [--runs N]
# [--throttled-runs N] [--warm-runs N] [--one-file] [--beside SITE] [--floor]. The browser tests'
# npm tools (tests/web/package-lock.json) drive the browser; tools/measure-page.mjs says what is
# measured.
# Slow (a minute or so), so it is no part of the tests.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
(cd tests/web && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
exec node tools/measure-page.mjs "$@"

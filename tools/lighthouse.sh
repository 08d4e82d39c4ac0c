#!/usr/bin/env bash
# Lighthouse's mobile audit (a slow 4G line and a processor four times slower, its defaults) of the
# built page served as `./quiz web` serves it: tools/lighthouse.sh [SITE]. Prints the accessibility
# score, first contentful paint and largest contentful paint, and keeps the whole report beside the
# site. Slow (half a minute or more), so it is no part of the tests. Lighthouse comes from npm,
# pinned in tools/lighthouse/package-lock.json; the browser is Debian's chromium.
set -euo pipefail
cd "$(dirname "$(readlink -f "$0")")/.."
site=$(readlink -f "${1:-build-web/site}")
[ -f "$site/index.html" ] || { echo "lighthouse: no page in $site; build it first (./quiz web builds it)" >&2; exit 2; }
(cd tools/lighthouse && npm ci --no-audit --no-fund --loglevel=error >/dev/null)
log=$(mktemp)
node web/serve.mjs --port 0 --dir "$site" >"$log" 2>&1 &
server=$!
trap 'kill "$server" 2>/dev/null; rm -f "$log"' EXIT
for _ in $(seq 50); do grep -q 'http://' "$log" && break; sleep 0.1; done
url=$(grep -o 'http://[0-9.:]*/' "$log" | head -1)
[ -n "$url" ] || { echo "lighthouse: the server did not start: $(cat "$log")" >&2; exit 1; }
flags="--headless=new --disable-gpu"
[ "$(id -u)" = 0 ] && flags="$flags --no-sandbox"
report="$site/../lighthouse.json"
CHROME_PATH=${CHROMIUM:-/usr/bin/chromium} tools/lighthouse/node_modules/.bin/lighthouse "$url" --quiet \
  --only-categories=accessibility,performance --chrome-flags="$flags" --output=json --output-path="$report"
node -e '
const r = JSON.parse(require("fs").readFileSync(process.argv[1], "utf8"));
const a = r.audits;
console.log(`accessibility ${Math.round(r.categories.accessibility.score * 100)}, performance ${Math.round(r.categories.performance.score * 100)}`);
console.log(`first contentful paint ${a["first-contentful-paint"].displayValue}, largest contentful paint ${a["largest-contentful-paint"].displayValue}`);
for (const [id, x] of Object.entries(a)) if (x.score !== null && x.score < 1 && r.categories.accessibility.auditRefs.some((f) => f.id === id)) console.log(`accessibility: ${id}: ${x.title}`);
' "$report"

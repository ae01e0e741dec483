#!/usr/bin/env bash
# Times the scheduled downloader against curl for the same file from the same simulator, side by
# side: kaverlon-simulator serves FILE's folder with its download hosts on one port (plain and
# TLS), and both clients resolve dl<N>.kaverlon.test through nss_wrapper and the test hosts file.
# Both write the file into an empty folder of the same file system (the temporary folder).
# Usage: scheduled.sh BUILD_DIR FILE [RUNS]   (FILE named by a 24-digit hex id + ".qiro")
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 file=$(realpath "$2") runs=${3:-3}
export LD_PRELOAD="$(pkg-config --libs nss_wrapper | tr -d " ")"
export NSS_WRAPPER_HOSTS="$root/tests/data/dl-hosts"
export QT_QPA_PLATFORM=offscreen

log=$(mktemp)
out=$(mktemp -d)
"$build/tools/simulator/kaverlon-simulator" --course "$(dirname "$file")" --hosts 0-3 --api-port 0 \
  --cdn-port 0 --dl-port 0 --tls-name '*.kaverlon.test' > "$log" &
sim=$!
trap 'kill $sim; rm -rf "$log" "$out"' EXIT
for _ in $(seq 1 50); do grep -q ' dl=' "$log" && break; sleep 0.1; done
port=$(sed -n '1s/.* dl=\([0-9]*\).*/\1/p' "$log")
url="http://dl0.kaverlon.test:$port/0a0b0c0d0e0f101112131415/00000000000000000000000000000000/a1a2a3a4a5a6a7a8a9aaabac/$(basename "$file")?bytes=0"
mb=$(awk -v b="$(stat -c %s "$file")" 'BEGIN { print b / 1e6 }')
for run in $(seq 1 "$runs"); do
  ours=$("$build/tools/bench/kaverlon-bench" --scheduled "kaverlon.test:$port" "$file")
  theirs=$( { /usr/bin/time -f "%U %S" curl -s -o "$out/$(basename "$file")" -w "%{time_total} " "$url" ; } 2>&1 | tr '\n' ' ')
  awk -v o="$ours" -v t="$theirs" -v mb="$mb" -v run="$run" 'BEGIN { split(t, c, " ");
    printf "run=%d ours: %s | curl: curl_ms=%.1f curl_mb_s=%.1f curl_cpu_ms_per_mb=%.3f\n",
      run, o, c[1] * 1000, mb / c[1], (c[2] + c[3]) * 1000 / mb }'
  rm -f "$out/$(basename "$file")"
done

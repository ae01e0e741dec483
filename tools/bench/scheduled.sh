#!/usr/bin/env bash
# Times the scheduled downloader against curl for the same file from the same simulator, RUNS
# times: kaverlon-simulator serves FILE's folder with its download hosts on one port (plain and
# TLS); kaverlon-bench --scheduled resolves dl<N>.kaverlon.test through nss_wrapper and the test
# hosts file, runs curl after it (to loopback) and prints both figures with their ratios. Both
# write the file into an empty folder of the same file system (the temporary folder).
# Usage: scheduled.sh BUILD_DIR FILE [RUNS]   (FILE named by a 24-digit hex id + ".qiro")
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
build=$1 file=$(realpath "$2") runs=${3:-3}
export LD_PRELOAD="$(pkg-config --libs nss_wrapper | tr -d " ")"
export NSS_WRAPPER_HOSTS="$root/tests/data/dl-hosts"
export QT_QPA_PLATFORM=offscreen

log=$(mktemp)
"$build/tools/simulator/kaverlon-simulator" --course "$(dirname "$file")" --hosts 0-3 --api-port 0 \
  --cdn-port 0 --dl-port 0 --tls-name '*.kaverlon.test' > "$log" &
sim=$!
trap 'kill $sim; rm -f "$log"' EXIT
for _ in $(seq 1 50); do grep -q ' dl=' "$log" && break; sleep 0.1; done
port=$(sed -n '1s/.* dl=\([0-9]*\).*/\1/p' "$log")
for run in $(seq 1 "$runs"); do
  echo "run=$run $("$build/tools/bench/kaverlon-bench" --scheduled "kaverlon.test:$port" "$file")"
done

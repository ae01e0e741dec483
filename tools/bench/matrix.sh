#!/usr/bin/env bash
# Runs kaverlon-bench over rates 1.0 and 4.0 and both graph shapes for one clip, next to the
# decode floor of the same source: ffmpeg -threads 4 -i SOURCE -f null -.
# Usage: matrix.sh BENCH SOURCE.mp4 CLIP.qiro [SEEKS]
set -euo pipefail
bench=$1 source=$2 clip=$3 seeks=${4:-8}

floor=$( { /usr/bin/time -f "%U %S" ffmpeg -v error -threads 4 -i "$source" -f null - ; } 2>&1 | tail -1)
media=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$source")
awk -v f="$floor" -v m="$media" 'BEGIN { split(f, t, " "); c = t[1] + t[2];
  printf "floor source=%s cpu_s=%.3f cpu_per_media_s=%.4f\n", ARGV[1], c, c / m }' "$source"
for shape in --gpu --painter; do
  for rate in 1.0 4.0; do
    echo "run clip=$(basename "$clip") rate=$rate graph=${shape#--} $("$bench" "$clip" --rate "$rate" "$shape" 2>/dev/null)"
  done
  echo "seeks clip=$(basename "$clip") graph=${shape#--} $("$bench" "$clip" "$shape" --seconds 20 --seeks "$seeks" 2>/dev/null)"
done

#!/usr/bin/env bash
# README's section on the code's layout follows the layer graph: every layer
# folder the build declares is described there, and every folder described
# there is a layer.
# Usage: readme_layout_test.sh TOP LAYERS
set -euo pipefail
top=$1
graph=$2
section=$(sed -n '/^## How the code is laid out/,/^## /p' "$top/README.md")
[ -n "$section" ] || { echo "README.md has no section on the layout"; exit 1; }
status=0
while IFS= read -r line; do
  folder=${line%%:*}
  [ -z "$folder" ] || [ "$folder" = entry ] && continue
  if ! grep -qF "\`src/$folder/\`" <<<"$section" && ! grep -qF "\`$folder/\`" <<<"$section"; then
    echo "README.md does not describe the layer src/$folder/"
    status=1
  fi
done <"$graph"
while IFS= read -r folder; do
  if ! grep -q "^$folder:" "$graph"; then
    echo "README.md describes src/$folder/, which is no layer"
    status=1
  fi
done < <(grep -oE '^- `src/[a-z/]+/`' <<<"$section" | sed -E 's/^- `src\/(.*)\/`$/\1/')
exit $status

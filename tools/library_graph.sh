#!/bin/sh
# Draws the libraries of a configured build and what each links, as
# docs/libraries.png: cmake --graphviz, without the legend, the test programs
# and GoogleTest, reduced to the direct layers (tred), laid out by dot.
#   tools/library_graph.sh build/win64 docs/libraries.png
set -eu
build="$1"; out="$2"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT
cat > "$build/CMakeGraphVizOptions.cmake" <<'OPTIONS'
set(GRAPHVIZ_EXTERNAL_LIBS FALSE)
set(GRAPHVIZ_IGNORE_TARGETS "^gtest$;^gtest_main$;^gmock$;^gmock_main$;^kwcore_tests$;^kwwin_tests$;^kwsetup_tests$;^kwminwin$;^kwtesting$;^kwtesting_win$;^kwbench;^kwcanon$;^kwcore$;^fuzz_")
set(GRAPHVIZ_GENERATE_PER_TARGET FALSE)
set(GRAPHVIZ_GENERATE_DEPENDERS FALSE)
OPTIONS
(cd "$build" && cmake --graphviz="$tmp/kw.dot" . > /dev/null)
# Drop the legend cluster; lay the graph out top to bottom.
awk '/subgraph clusterLegend/ {skip=1} skip && /^}/ {skip=0; next} !skip' "$tmp/kw.dot" \
  | sed 's/^digraph "Keywright" {/digraph "Keywright" {\n rankdir=TB; node [style=filled, fillcolor="#eef3fb"];/' \
  > "$tmp/clean.dot"
tred "$tmp/clean.dot" > "$tmp/reduced.dot"
dot -Tpng -Gdpi=96 "$tmp/reduced.dot" -o "$out"
echo "$out"

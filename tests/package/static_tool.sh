#!/usr/bin/env bash
# The Release tool as packaged loads no shared library.
# Usage: static_tool.sh TOOL
set -euo pipefail
output=$(ldd "$1" 2>&1 || true)
echo "ldd $1: $output"
grep -qE 'not a dynamic executable|statically linked' <<<"$output"

#!/bin/sh
# Each text-like file of the page in $1 compressed beside itself (.gz, .br): a host that serves
# them as they are sends about a third of the bytes and spends no time compressing.
set -eu
for f in "$1"/*.html "$1"/*.js "$1"/*.wasm "$1"/*.data "$1"/*.webmanifest; do
  [ -f "$f" ] || continue
  gzip -9 -k -f -n "$f"
  brotli -k -f -q 11 "$f"
done

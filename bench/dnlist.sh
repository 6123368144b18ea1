#!/bin/bash
# The download list as a user would script it with awk, sort and comm: the
# wanted names (wish list and the companion program's request files), less
# those in the download log, matched against the catalog with the archive
# extension cut; the first catalog line of each, in catalog order. Run in
# the Telix directory:
#
#   dnlist.sh KEY REQUESTDIR > KEY.DL
#
# It follows the simple rules (first field, name at the start of the line),
# which agree with dnsift$ on fixed-column listing lines and 8.3 names.
set -e -o pipefail
export LC_ALL=C
key=$1 requests=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
norm='sub(/\.(ZIP|ARC|LZH|ZOO|ARJ|EXE)$/, "", n)'
named='n = toupper($1); p = index(n, ".")
       if (length(n) > 12 || p < 2 || length(n) - p > 3) next'

{
  awk "{ sub(/\r\$/, \"\") } /^[^ (]/ { $named; $norm; print n }" WISH.LST
  cat "$requests"/* | awk -F= "{ sub(/\r\$/, \"\") } /^FileName=/ { n = toupper(\$2); $norm; print n }"
} | sort -u > "$tmp/wanted"
awk "{ sub(/\r\$/, \"\"); n = toupper(\$1); $norm; print n }" DOWNLOAD | sort -u > "$tmp/got"
comm -23 "$tmp/wanted" "$tmp/got" > "$tmp/needed"
awk "NR == FNR { need[\$0]; next }
     { sub(/\r\$/, \"\") }
     /^[^ (]/ { $named; $norm; if (n in need) { printf \"%s\r\n\", \$0; delete need[n] } }" \
  "$tmp/needed" "CAT/$key"

#!/bin/bash
# The upload list as a user would script it with awk, sort and join: the
# push list's files found in the upload folder (else the download folder),
# less every file whose name, archive extension cut, the catalog lists, in
# name order. Run in the Telix directory:
#
#   uplist.sh DOSDIR KEY > KEY.UL      (DOSDIR as in TELIX.CNF, e.g. C:\TELIX)
#
# It follows the simple rules (first field, F:/D: lines at the start of the
# line), which agree with upsift$ on fixed-column listing lines and 8.3 names.
set -e -o pipefail
export LC_ALL=C
export UPDIR="$1\\UP\\" DOWNDIR="$1\\DOWN\\"
key=$2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

awk '{ sub(/\r$/, "") }
     /^[^ (]/ {
       n = toupper($1); p = index(n, ".")
       if (length(n) <= 12 && p > 0 && length(n) - p <= 3) {
         sub(/\.(ZIP|ARC|LZH|ZOO)$/, "", n); print n
       }
     }' "CAT/$key" | sort -u > "$tmp/listed"

# One record per found file: its key, its path and its descriptions.
awk -F'\t' 'FNR == 1 { part++ }
     part == 1 { at[$0] = ENVIRON["UPDIR"]; next }
     part == 2 { if (!($0 in at)) at[$0] = ENVIRON["DOWNDIR"]; next }
     { sub(/\r$/, "") }
     /^F:/ {
       cur = ""; name = substr($0, 3)
       if (!(name in at)) next
       k = name; sub(/\.(ZIP|ARC|LZH|ZOO)$/, "", k)
       if (k in rec) next
       cur = k; rec[k] = k "\t" at[name] name; next
     }
     /^D:/ { if (cur != "") rec[cur] = rec[cur] "\t" substr($0, 3); next }
     { cur = "" }
     END { for (k in rec) print rec[k] }' <(ls -U UP) <(ls -U DOWN) PUSH.LST |
  sort -t "$(printf '\t')" -k1,1 |
  join -t "$(printf '\t')" -v 1 - "$tmp/listed" |
  awk -F'\t' '{ printf "F:%s\r\n", $2; for (k = 3; k <= NF; k++) printf "D:%s\r\n", $k }'

# Sourced by the package tests (scripts/package-test, scripts/test-windows-gui).
# guide_refs_resolve PAGE: every local src/href of PAGE (the user guide's
# pictures, style sheet and links) is a file beside it.
guide_refs_resolve() {
  local page=$1 dir ref missing=0
  dir=$(dirname "$page")
  for ref in $(grep -o '\(src\|href\)="[^"#:]*' "$page" | sed 's/^[a-z]*="//'); do
    [ -f "$dir/$ref" ] || { echo "guide: $page refers to $ref, which is not installed" >&2; missing=1; }
  done
  return $missing
}

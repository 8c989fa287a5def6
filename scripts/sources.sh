# Sourced by the check scripts. Prints the C++ sources of the checkout at $1, one a line, relative to
# it: git's tracked and new files (not the ignored ones, so no build folder), or every source under
# the folder when it is no git checkout.
norva_sources() {
  local root=$1
  if git -C "$root" rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git -C "$root" ls-files --cached --others --exclude-standard -- '*.h' '*.hpp' '*.cpp' '*.cc' |
      while IFS= read -r f; do
        # A file deleted in the work tree is still in the index until the deletion is staged.
        [ -f "$root/$f" ] && printf '%s\n' "$f"
      done | sort -u
  else
    (cd "$root" && find . \( -path './build*' -o -path './.*' \) -prune -o \
      -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print |
      sed 's|^\./||' | sort)
  fi
}

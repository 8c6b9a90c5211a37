# Shared by scripts/mutate-caches and scripts/mutate-rules: the copy of the tree under
# build/mutate, applying one breakage to it and putting it back, building and running tests there.
# The caller sets ROOT (the tree it runs from), WORK and SRC (the copy) and JOBS, and fills FILES
# with every file its breakages touch before calling copy_tree.

# Replaces FIND by REPLACE in FILE when FIND is there exactly once.
apply() {
  FIND=$2 REPLACE=$3 perl -e '
    my $file = shift; local $/; open my $in, "<", $file or die "$file: $!\n"; my $t = <$in>;
    my $n = () = $t =~ /\Q$ENV{FIND}\E/g;
    exit 3 if $n != 1;
    substr($t, index($t, $ENV{FIND}), length $ENV{FIND}) = $ENV{REPLACE};
    open my $out, ">", $file or die "$file: $!\n"; print $out $t;' "$1"
}

# How many times FIND is in FILE (0 when there is no such file).
occurrences() {
  [ -f "$1" ] || { echo 0; return; }
  FIND=$2 perl -e '
    my $file = shift; local $/; open my $in, "<", $file or die "$file: $!\n"; my $t = <$in>;
    my $n = () = $t =~ /\Q$ENV{FIND}\E/g; print "$n\n";' "$1"
}

# --check: every row's code text found exactly once in its file of the tree itself, and a row that
# changes something; nothing is copied or built. Names each row that is not so; false when any.
# The caller fills FILES, WHATS, FINDS and REPLACES (and AREAS, when it has them).
check_rows() {
  local i n bad=0 where
  for i in "${!FILES[@]}"; do
    where=${AREAS[$i]:+${AREAS[$i]}.rows: }
    n=$(occurrences "$ROOT/${FILES[$i]}" "${FINDS[$i]}")
    if [ ! -f "$ROOT/${FILES[$i]}" ]; then
      echo "STALE   $where${FILES[$i]}: ${WHATS[$i]}: no such file"
    elif [ "$n" != 1 ]; then
      echo "STALE   $where${FILES[$i]}: ${WHATS[$i]}: its code text is there $n times, not once"
    elif [ "${FINDS[$i]}" = "${REPLACES[$i]}" ]; then
      echo "STALE   $where${FILES[$i]}: ${WHATS[$i]}: it breaks nothing (the text stays as it was)"
    else
      continue
    fi
    bad=$((bad + 1))
  done
  echo "${#FILES[@]} breakages checked: $bad no longer apply"
  [ "$bad" = 0 ]
}

# The copy's file as in the tree, with a new time so that the next build compiles it again.
restore() {
  cp "$ROOT/$1" "$SRC/$1"
  touch "$SRC/$1"
}

build() { cmake --build "$SRC/build/dev" -j "$JOBS" --target "$@" > "$WORK/build.log" 2>&1; }

# Runs a test program on a filter; true when every test passed.
passes() {
  local program=$1 filter=$2
  timeout 900 "$SRC/build/dev/tests/$program" --gtest_filter="$filter" > "$WORK/test.log" 2>&1
}

# The tests that failed, or how the program ended when it named none (a crash, the time out).
failed() {
  local names
  names=$(grep '^\[  FAILED  \] .*(' "$WORK/test.log" | sed 's/^\[  FAILED  \] //; s/, where.*//; s/ (.*//' |
    sort -u | head -3 | paste -sd ' ' -)
  echo "${names:-the test program ended before its summary}"
}

# The tree's files, those deleted but not yet committed left out.
tree_files() {
  git ls-files -z --cached --others --exclude-standard |
    while IFS= read -r -d '' f; do [ -f "$f" ] && printf '%s\0' "$f"; done
}

# Copies the tree into SRC and configures it there once (warnings not errors: a breakage may leave
# a name unused).
copy_tree() {
  echo "copying the tree into $SRC"
  mkdir -p "$SRC"
  tree_files | tar --null -T - -cf - | tar -xf - -C "$SRC"
  # A file the tree no longer has goes from the copy too (a test file would still be built there).
  comm -z -23 <(cd "$SRC" && find . -path ./build -prune -o -type f -printf '%P\0' | sort -z) \
    <(tree_files | sort -z) | (cd "$SRC" && xargs -0 -r rm -f --)
  # A run stopped part way may have left a breakage in the copy, built: compiled again.
  local f
  for f in $(printf '%s\n' "${FILES[@]}" | sort -u); do restore "$f"; done
  [ -f "$SRC/build/dev/build.ninja" ] ||
    (cd "$SRC" && cmake --preset dev -DORVANDEL_WERROR=OFF > "$WORK/configure.log" 2>&1) ||
    { echo "the copy does not configure: $WORK/configure.log"; exit 2; }
}

#!/usr/bin/env bash
# The project's .pre-commit-hooks.yaml with Debian's pre-commit, offline: a scratch repository of
# chains takes its hooks from a local hook repository (a copy of the file, committed), and the
# catena-check under test is the one on PATH. A good chain commits, a broken one does not, a file
# that is not *.txt is not looked at.
# Usage: tests/precommit/run.sh CATENA-CHECK SOURCE-DIR
set -euo pipefail
check=$1
source_dir=$2
command -v pre-commit >/dev/null || { echo "pre-commit non è installato (scripts/install-deps.sh test)" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export PRE_COMMIT_HOME=$work/cache HOME=$work/home
export GIT_AUTHOR_NAME=Prova GIT_AUTHOR_EMAIL=prova@example.invalid
export GIT_COMMITTER_NAME=Prova GIT_COMMITTER_EMAIL=prova@example.invalid
export GIT_CONFIG_NOSYSTEM=1
mkdir -p "$work/bin" "$HOME"
ln -s "$check" "$work/bin/catena-check"
export PATH=$work/bin:$PATH

mkdir "$work/hooks"
cp "$source_dir/.pre-commit-hooks.yaml" "$work/hooks/"
git -C "$work/hooks" init -q
git -C "$work/hooks" add .pre-commit-hooks.yaml
git -C "$work/hooks" commit -qm hooks
rev=$(git -C "$work/hooks" rev-parse HEAD)

repo=$work/catene
git init -q "$repo"
cd "$repo"
cat > .pre-commit-config.yaml <<CONFIG
repos:
  - repo: $work/hooks
    rev: $rev
    hooks:
      - id: catena-check
CONFIG
git add .pre-commit-config.yaml
git commit -qm config --no-verify
pre-commit install > /dev/null

printf 'CASA\nCASE\nCOSE\n' > buona.txt
git add buona.txt
git commit -qm "una catena buona" > "$work/buona.log" 2>&1 || {
    cat "$work/buona.log" >&2; echo "Il commit di una catena buona è fallito" >&2; exit 1; }

printf 'CASA\nMARE\n' > rotta.txt
git add rotta.txt
if git commit -qm "una catena rotta" > "$work/rotta.log" 2>&1; then
    cat "$work/rotta.log" >&2; echo "Il commit di una catena rotta è passato" >&2; exit 1
fi
grep -q 'rotta.txt:2: errore: passo non permesso da «CASA» a «MARE»' "$work/rotta.log" || {
    cat "$work/rotta.log" >&2; echo "Manca la riga dell'errore" >&2; exit 1; }
git reset -q rotta.txt

printf 'CASA\nMARE\n' > appunti.md
git add appunti.md
git commit -qm "non una catena" > "$work/appunti.log" 2>&1 || {
    cat "$work/appunti.log" >&2; echo "Un file che non è .txt è stato verificato" >&2; exit 1; }
echo "pre-commit: catena buona accettata, catena rotta rifiutata, altri file ignorati"

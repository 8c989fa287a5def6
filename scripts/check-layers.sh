#!/usr/bin/env bash
# Fails, naming each file and include, when an include runs against the layers:
#   platform <- frame <- framework <- subsystems <- modules, where the subsystems (purchase/,
#   payables/, integrations/, edoc/, printing/, sales/) may include one another; the host includes
#   platform/ and the modules' public headers (modules/*/P71503_*.h) only; testing/ builds on
#   platform/ only and is included by tests only; a tests/ folder includes what its folder may, the
#   test headers of its own folder (or of a folder holding it) and testing/.
# Within the subsystems, a folder listed below a higher one includes nothing of it, tests and all:
# it reaches the higher folder through an interface it declares itself, which the higher one
# implements (the item form reaches its invoice through purchase/items/ContextoItemNota.h).
# Business code (frame/ and above, tests aside) includes no Qt SQL, Qt Network or Qt Print Support
# header and no Qt message, input or file dialog: it reaches them through platform/.
# Usage: scripts/check-layers.sh [SOURCE_ROOT]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
root=$(cd "${1:-$here/..}" && pwd)
# shellcheck source=scripts/sources.sh
. "$here/sources.sh"

# Sets $layer to the layer of a path, empty for folders outside the layers (bench/, examples/).
layer_of() {
    case ${1%%/*} in
    platform | frame | framework | modules | host | testing) layer=${1%%/*} ;;
    purchase | payables | integrations | edoc | printing | sales) layer=subsystem ;;
    *) layer= ;;
    esac
}

# Sets $rank to the place of a layer in the order; the host and testing/ stand apart.
rank_of() {
    case $1 in
    platform) rank=0 ;;
    frame) rank=1 ;;
    framework) rank=2 ;;
    subsystem) rank=3 ;;
    modules) rank=4 ;;
    *) rank=9 ;;
    esac
}

# Sets $owner to the folder whose tests/ holds the path, empty for a path outside any tests/.
owner_of() {
    owner=
    if [[ $1 =~ ^(.*)/tests/ ]]; then
        owner=${BASH_REMATCH[1]}
    fi
}

# Pairs of subsystem folders, the lower one first: the lower one includes nothing of the higher.
folders_below=(
    'purchase/items purchase/invoices'
)

# Sets $reason when the includer's folder lies below the target's in folders_below.
check_folder_below() {
    local file=$1 to=$2 pair lower higher
    for pair in "${folders_below[@]}"; do
        lower=${pair% *}
        higher=${pair#* }
        if [[ $file == "$lower"/* && $to == "$higher"/* ]]; then
            reason="$lower/ is below $higher/: it reaches it through an interface declared in $lower/"
            return
        fi
    done
}

# Sets $qt_reason when an include name is a Qt header business code must not include.
forbidden_qt() {
    local name=$1 bare=${1#Qt*/}
    qt_reason=
    if [[ $name =~ ^QtSql(/|$) || $bare == QSql* ]]; then
        qt_reason="Qt SQL in business code: the database is reached through platform/db"
    elif [[ $name =~ ^QtNetwork(/|$) || $bare =~ ^(QNetwork|QSsl|QTcp|QUdp|QHttp|QDns|QHostAddress|QHostInfo|QLocalSocket|QLocalServer|QAbstractSocket|QAuthenticator) ]]; then
        qt_reason="Qt Network in business code: the outside world is reached through platform/"
    elif [[ $name =~ ^QtPrintSupport(/|$) || $bare =~ ^(QPrint|QPageSetupDialog|QAbstractPrintDialog) ]]; then
        qt_reason="Qt Print Support in business code: printing goes through platform/report and platform/dotmatrix"
    elif [[ $bare =~ ^(QMessageBox|QFileDialog|QInputDialog)$ ]]; then
        qt_reason="a Qt dialog in business code: messages, questions and choosers go through platform/ui/Dialogs.h"
    fi
}

# Sets $target to the source-root path of a project include, empty for Qt, system and generated
# headers. Project headers are named from the root; a bare name is looked up beside the includer.
resolve() {
    local file=$1 name=$2 path
    target=
    layer_of "$name"
    if [ -n "$layer" ] && [ -f "$root/$name" ]; then
        target=$name
        return
    fi
    path=${file%/*}/$name
    [ -f "$root/$path" ] || return 0
    while [[ $path == *'/./'* || $path == './'* ]]; do
        path=${path//\/.\//\/}
        path=${path#./}
    done
    while [[ $path =~ ^(.*/)?[^/]+/\.\./(.*)$ ]]; do
        path=${BASH_REMATCH[1]}${BASH_REMATCH[2]}
    done
    target=$path
}

# Sets $reason when the includer may not include the target; both are source-root paths.
check_project_include() {
    local file=$1 to=$2 from_layer to_layer from_owner from_rank
    reason=
    layer_of "$file"
    from_layer=$layer
    layer_of "$to"
    to_layer=$layer
    owner_of "$file"
    from_owner=$owner
    owner_of "$to"
    if [ -n "$owner" ]; then
        if [ -z "$from_owner" ]; then
            reason="a test header in a source that is no test"
        elif [[ $from_owner != "$owner" && $from_owner != "$owner"/* ]]; then
            reason="a test header of $owner/: tests share helpers through testing/"
        fi
        [ -n "$reason" ] && return
    fi
    if [ "$to_layer" = testing ]; then
        [ -n "$from_owner" ] || [ "$from_layer" = testing ] || reason="testing/ is for tests only"
        return
    fi
    case $from_layer in
    testing)
        [ "$to_layer" = platform ] || [ "$to_layer" = testing ] ||
            reason="testing/ builds on platform/ only"
        return
        ;;
    host)
        [ "$to_layer" = platform ] || [ "$to_layer" = host ] || [[ $to =~ ^modules/[^/]+/P71503_[^/]*\.h$ ]] ||
            reason="the host includes platform/ and the modules' public headers (modules/*/P71503_*.h) only"
        return
        ;;
    esac
    if [ "$to_layer" = host ]; then
        reason="only the host includes host/"
        return
    fi
    rank_of "$from_layer"
    from_rank=$rank
    rank_of "$to_layer"
    if [ "$rank" -gt "$from_rank" ]; then
        reason="${file%%/*}/ is below ${to%%/*}/ (includes run platform <- frame <- framework <- subsystems <- modules)"
        return
    fi
    check_folder_below "$file" "$to"
}

mapfile -t files < <(norva_sources "$root")
if [ ${#files[@]} -eq 0 ]; then
    echo "check-layers: no sources found under $root" >&2
    exit 1
fi

include_re='^[[:space:]]*#[[:space:]]*include[[:space:]]*([<"])([^>"]+)[>"]'
violations=0
while IFS= read -r line; do
    file=${line%%:*}
    rest=${line#*:}
    number=${rest%%:*}
    text=${rest#*:}
    [[ $text =~ $include_re ]] || continue
    name=${BASH_REMATCH[2]}
    if [ "${BASH_REMATCH[1]}" = "<" ]; then shown="<$name>"; else shown="\"$name\""; fi
    layer_of "$file"
    [ -n "$layer" ] || continue

    reason=
    owner_of "$file"
    case $layer in
    frame | framework | subsystem | modules)
        if [ -z "$owner" ]; then
            forbidden_qt "$name"
            reason=$qt_reason
        fi
        ;;
    esac
    if [ -z "$reason" ]; then
        resolve "$file" "$name"
        [ -n "$target" ] && check_project_include "$file" "$target"
    fi
    if [ -n "$reason" ]; then
        echo "$file:$number: includes $shown: $reason"
        violations=$((violations + 1))
    fi
done < <(cd "$root" && grep -HnE '^[[:space:]]*#[[:space:]]*include' -- "${files[@]}" || true)

if [ "$violations" -gt 0 ]; then
    echo "check-layers: $violations include(s) against the layers (see the rules at the top of scripts/check-layers.sh)"
    exit 1
fi
echo "check-layers: ${#files[@]} sources keep the layers"

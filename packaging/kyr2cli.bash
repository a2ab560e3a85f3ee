# Bash completion for kyr2cli: commands, options, their values, project and HEX files, and
# the devices for --port. What to offer comes from kyr2cli itself (kyr2cli
# --completion-words), so a new command or option completes without a change here.
_kyr2cli() {
    local cur=${COMP_WORDS[COMP_CWORD]}
    local prev=${COMP_WORDS[COMP_CWORD-1]}
    local program=${COMP_WORDS[0]}
    local command="" i
    for ((i = 1; i < COMP_CWORD; i++)); do
        case ${COMP_WORDS[i]} in
            --language) ((i++)) ;;
            -*) ;;
            *) command=${COMP_WORDS[i]}; break ;;
        esac
    done
    COMPREPLY=()

    if [[ -z $command ]]; then
        if [[ $prev == --language ]]; then
            COMPREPLY=($(compgen -W "cs de en" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$("$program" --completion-words 2>/dev/null)" -- "$cur"))
        fi
        return
    fi

    local values
    if [[ $prev == -* ]] && values=$("$program" --completion-words "$command" "$prev" 2>/dev/null); then
        COMPREPLY=($(compgen -W "$values" -- "$cur"))
        return
    fi

    local list=() word options=() patterns=()
    mapfile -t list < <("$program" --completion-words "$command" 2>/dev/null)
    for word in "${list[@]}"; do
        case $word in
            -*) options+=("$word") ;;
            *) patterns+=("$word") ;;
        esac
    done
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "${options[*]}" -- "$cur"))
        return
    fi
    compopt -o filenames 2>/dev/null
    local IFS=$'\n' pattern
    COMPREPLY=($(compgen -d -- "$cur"))
    for pattern in "${patterns[@]}"; do
        COMPREPLY+=($(compgen -f -X "!$pattern" -- "$cur"))
    done
}
complete -F _kyr2cli kyr2cli

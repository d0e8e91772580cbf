# Sourced by scripts/test and scripts/cross-arm64. Tests never leave loopback: where the machine allows it
# (root, or user namespaces), `isolated COMMAND...` runs the command in a network namespace of its own
# whose only interface is loopback, brought up inside it; elsewhere it runs it as it is. `isolation` holds
# the unshare command, empty when there is none.
isolation=()
if unshare -n sh -c 'ip link set lo up' 2>/dev/null; then
    isolation=(unshare -n)
elif unshare -rn sh -c 'ip link set lo up' 2>/dev/null; then
    isolation=(unshare -rn)
fi
isolated() {
    if ((${#isolation[@]})); then
        "${isolation[@]}" sh -c 'ip link set lo up && exec "$@"' isolated "$@"
    else
        "$@"
    fi
}

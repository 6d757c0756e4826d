# shellcheck shell=bash
# paquetes.sh - installs Debian packages, only those that are missing.
#
# Sourced, not run: scripts/dependencias.sh (the project's package list) and
# scripts/maquina_nueva.sh (for mmdebstrap) use it.
#
#   instalar_paquetes NAME...
#
# Installs with apt-get those of the named packages that dpkg does not have
# installed, without recommended packages and without questions
# (DEBIAN_FRONTEND=noninteractive), through sudo when not run as root.
# Prints "Instalando: ..." with the missing names first; prints nothing and
# touches nothing when every package is there. Returns non-zero when apt-get
# fails, or when it is not root and there is no sudo.

# Succeeds when dpkg has package $1 installed (not merely its config files).
paquete_instalado() {
    [[ "$(dpkg-query -W -f='${db:Status-Status}' "$1" 2>/dev/null)" == installed ]]
}

instalar_paquetes() {
    local faltan=() p
    for p in "$@"; do
        paquete_instalado "$p" || faltan+=("$p")
    done
    ((${#faltan[@]} > 0)) || return 0

    echo "Instalando: ${faltan[*]}"
    # sudo clears the environment, so the variable goes through env.
    local como=(env DEBIAN_FRONTEND=noninteractive)
    if [[ "$(id -u)" -ne 0 ]]; then
        if ! command -v sudo >/dev/null; then
            echo "error: these Debian packages are missing and installing them needs root or sudo: ${faltan[*]}" >&2
            return 1
        fi
        como=(sudo "${como[@]}")
    fi
    "${como[@]}" apt-get update -q
    "${como[@]}" apt-get install -y -q --no-install-recommends "${faltan[@]}"
}

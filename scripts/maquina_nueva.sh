#!/usr/bin/env bash
# maquina_nueva.sh - proves the README's two commands on a fresh Debian 12.
#
# Usage (as root, on Debian): bash scripts/maquina_nueva.sh
#
# Makes a minimal Debian 12 (bookworm) root with mmdebstrap: the "apt"
# variant (the essential packages and apt) plus git and ca-certificates,
# from the Debian mirror and with the apt proxy and validity settings this
# machine's apt uses. mmdebstrap is installed first if it is missing. The
# root is kept as a tarball in ${SODOKU_CACHE:-${XDG_CACHE_HOME:-~/.cache}/sodoku}
# and made again when it is two weeks old or the mirror settings change.
#
# Every run unpacks the tarball into a new temporary folder, clones the
# repository's committed HEAD into /root/sodoku there (uncommitted changes
# are not part of the run), and then, in private mount and PID namespaces,
# chrooted into that root with its own /proc, /sys, /dev and /run, with no
# DISPLAY or WAYLAND_DISPLAY and standard input from /dev/null:
#
#   bash scripts/jugar.sh     must install what it needs and build the game,
#                             then exit non-zero with its one sentence about
#                             the missing display;
#   bash scripts/probar.sh    must pass;
#   bash scripts/paquete.sh   must build the Debian package and find it
#                             lintian-clean.
#
# Then the package goes to a second root, unpacked from the same tarball,
# that has never built anything, and Debian's own tools check it there. apt
# must plan to bring no build tool with it (apt's lists come from the first
# root, the same mirror a few minutes earlier). piuparts installs it into a
# copy of that root, purges it and finds nothing of it left. autopkgtest
# runs the package's tests, debian/tests of the committed sources, with the
# package installed in the second root itself (its "chroot" backend):
# tests/real/test_instalacion.py on the installed tree, which finds the
# program, desktop entry, metainfo, icons, licence and manual pages where a
# desktop and Debian expect them (desktop-file-validate and appstreamcli
# check them), the package tied to its Qt Wayland, and the installed game,
# started on the tests' private desktop there, showing its window.
#
# Whatever the run mounted lives only in its mount namespace, and every
# process it started dies with its PID namespace. Before the temporary
# folder is removed the script checks /proc/self/mountinfo and the
# processes' roots: it never deletes through a live mount, and keeps (and
# names) the folder if something is still mounted there.
#
# Prints "ok - ..." or "not ok - ..." for each check and "N passed, N failed"
# last; exits non-zero if a check failed. The whole output of the two
# commands goes to a log, kept as maquina_nueva.log in the cache folder.
# SODOKU_MAQUINA_CONSERVAR=1 keeps the temporary folder (unmounted) for a
# look. About 5 minutes to install the packages in the fresh root, plus the
# builds and the test suite, plus about 5 for the package and the second
# root (piuparts and autopkgtest fetch what they install from the mirror);
# making the base root adds 1-2 minutes.
set -euo pipefail
# shellcheck source-path=SCRIPTDIR source=lib/comun.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib/comun.sh"

SUITE=bookworm
INCLUIR=git,ca-certificates
# Limits, in seconds, for each of the two commands in the fresh root.
LIMITE_JUGAR=1200
LIMITE_PROBAR=2400
LIMITE_PAQUETE=1800
# For piuparts, and for autopkgtest, in the second root.
LIMITE_PIUPARTS=900
LIMITE_AUTOPKGTEST=1800
# Older base roots are made again.
EDAD_MAXIMA_DIAS=14
SENDA=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin

nota() { echo "# $*"; }
# Lines of file $1 as notes, indented.
notas_de() { sed 's/^/#   /' "$1"; }
minutos() { printf '%d min %02d s' $(($1 / 60)) $(($1 % 60)); }

# ============================================== inside the namespaces
#
# Run as "maquina_nueva.sh --dentro FOLDER" by the main part below, as the
# first process of new mount and PID namespaces. Mounts what the root needs,
# runs the two commands, and copies every check's line to FOLDER/veredictos.

# Mounts under the root, in this namespace only; all of them go with it.
montar_sistema() {
    local raiz="$1" n
    mount -t proc -o nosuid,nodev,noexec proc "$raiz/proc" || return 1
    if ! mount -t sysfs -o ro,nosuid,nodev,noexec sysfs "$raiz/sys" 2>/dev/null; then
        mount --rbind /sys "$raiz/sys" && mount --make-rslave "$raiz/sys" || return 1
    fi
    # A small /dev of its own: the usual character devices, ptys, shared memory.
    mount -t tmpfs -o nosuid,mode=0755,size=64m tmpfs "$raiz/dev" || return 1
    for n in null zero full random urandom tty; do
        : >"$raiz/dev/$n" && mount --bind "/dev/$n" "$raiz/dev/$n" || return 1
    done
    mkdir -m 0755 "$raiz/dev/pts" && mkdir -m 1777 "$raiz/dev/shm" || return 1
    if mount -t devpts -o newinstance,ptmxmode=0666,mode=0620 devpts "$raiz/dev/pts" 2>/dev/null; then
        ln -s pts/ptmx "$raiz/dev/ptmx"
    fi
    mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$raiz/dev/shm" || return 1
    ln -s /proc/self/fd "$raiz/dev/fd" && ln -s /proc/self/fd/0 "$raiz/dev/stdin" \
        && ln -s /proc/self/fd/1 "$raiz/dev/stdout" && ln -s /proc/self/fd/2 "$raiz/dev/stderr" || return 1
    mount -t tmpfs -o nosuid,nodev,mode=0755 tmpfs "$raiz/run"
}

# Runs command $3 in the root $1 as root's login would, with a clean
# environment (no display, no CI variables), no standard input, for at most
# LIMIT seconds ($2), in folder $4 (the clone by default); its output goes
# to the log.
en_la_raiz() {
    local raiz="$1" limite="$2"
    timeout --kill-after=10 "$limite" chroot "$raiz" /usr/bin/env -i HOME=/root "PATH=$SENDA" \
        /bin/bash -c "cd ${4:-/root/sodoku} && $3" </dev/null >>"$REGISTRO" 2>&1
}

# ------------------------------------------------------ the Debian package

# Builds the package in the first root $1 with scripts/paquete.sh, after the
# README's commands (their packages are there already). Sets PAQUETE to the
# .deb's path on this machine, or to nothing when there is none.
construir_paquete() {
    local raiz="$1" rc=0 inicio=$SECONDS desde debs
    PAQUETE=""
    nota "bash scripts/paquete.sh"
    echo "===== bash scripts/paquete.sh" >>"$REGISTRO"
    desde="$(wc -l <"$REGISTRO")"
    en_la_raiz "$raiz" "$LIMITE_PAQUETE" "bash scripts/paquete.sh" || rc=$?
    nota "  ended with code $rc after $(minutos $((SECONDS - inicio)))"
    # Its own checks and notes, lintian's verdict among them.
    tail -n "+$((desde + 1))" "$REGISTRO" | notas_de /dev/stdin
    debs=("$raiz"/root/sodoku/build-paquete/sodoku_*.deb)
    if [[ "$rc" -eq 0 && -f "${debs[0]}" ]]; then
        PAQUETE="${debs[0]}"
        ok "scripts/paquete.sh builds $(basename "$PAQUETE") and lintian finds nothing to report"
    else
        no_ok "scripts/paquete.sh builds the package and lintian finds nothing to report (code $rc)"
        if [[ -f "$raiz/root/sodoku/build-paquete/build.log" ]]; then
            nota "  the build's last lines:"
            tail -n 30 "$raiz/root/sodoku/build-paquete/build.log" | notas_de /dev/stdin
        fi
    fi
}

# The packages dpkg has installed in root $1, one name a line, sorted.
paquetes_de() {
    # shellcheck disable=SC2016 # dpkg-query's own ${FIELD} placeholders
    chroot "$1" dpkg-query -W -f='${db:Status-Status} ${Package}\n' | awk '$1 == "installed" { print $2 }' | sort
}

# The names autopkgtest gives the tests of control file $1, one a line: those
# its Tests fields name, and command1, command2... for its Test-Command
# stanzas in their order.
pruebas_de_control() {
    awk '/^Tests:/ { sub(/^Tests: */, ""); gsub(/,/, " "); for (i = 1; i <= NF; i++) print $i }
         /^Test-Command:/ { print "command" ++n }' "$1"
}

# Package $2 checked in the second root, $1/raiz2, by Debian's own tools.
# First, what installing it would bring into a root that has never built
# anything, as apt-get plans it (the first root, $1/raiz, lends apt's lists);
# then piuparts installs it into a copy of that root, purges it and looks for
# what is left; then autopkgtest runs the package's tests, debian/tests of
# the committed sources, with the package installed in the second root
# itself (its virt backend "chroot": this machine's root may not map user
# ids for the "unshare" backend, and no schroot is set up here).
probar_segunda_raiz() {
    local trabajo="$1" paquete="$2"
    local primera="$trabajo/raiz" raiz="$trabajo/raiz2" nombre rc inicio=$SECONDS cuales
    nombre="$(basename "$paquete")"
    paquetes_de "$raiz" >"$trabajo/paquetes-antes"
    cuales="$(grep -xE 'cmake|g\+\+|gcc|make|qt6-base-dev|sodoku' "$trabajo/paquetes-antes" | tr '\n' ' ')" || true
    if [[ -z "$cuales" ]]; then
        ok "the second root is Debian $(cat "$raiz/etc/debian_version") without compiler, make, CMake, Qt or sodoku"
    else
        no_ok "the second root has never built anything (it has $cuales)"
    fi

    # The same mirror as the first root a few minutes ago: its lists hold.
    cp -a "$primera/var/lib/apt/lists/." "$raiz/var/lib/apt/lists/"
    mkdir -p "$raiz/root/paquete"
    cp "$paquete" "$raiz/root/paquete/"
    local plan="$trabajo/plan" herramientas
    rc=0
    chroot "$raiz" /usr/bin/env -i "PATH=$SENDA" apt-get install --simulate -q "/root/paquete/$nombre" \
        >"$plan" 2>&1 || rc=$?
    herramientas="$(awk '$1 == "Inst" { print $2 }' "$plan" \
        | grep -E '(-dev|-dev-tools)$|^(cmake|cpp|cpp-[0-9]+|gcc|gcc-[0-9]+|g\+\+|g\+\+-[0-9]+|make|build-essential|debhelper|dpkg-dev|lintian|xvfb)$' \
        | tr '\n' ' ')" || true
    if [[ "$rc" -ne 0 ]]; then
        no_ok "apt-get install --simulate ./$nombre in the second root (code $rc)"
        tail -n 20 "$plan" | notas_de /dev/stdin
    elif [[ -z "$herramientas" ]]; then
        ok "installing $nombre would bring $(awk '$1 == "Inst"' "$plan" | wc -l) packages, all for running it: no compiler, build tool, -dev package or X server"
    else
        no_ok "only run-time packages come with $nombre, yet these would: $herramientas"
    fi
    rm -rf "$raiz/root/paquete"

    # piuparts on a copy of the second root, before anything is mounted in
    # it: install, purge, nothing left, no process left running.
    nota "piuparts $nombre (on a copy of the second root)"
    rc=0
    timeout --kill-after=10 "$LIMITE_PIUPARTS" piuparts --existing-chroot "$raiz" --keep-sources-list \
        --distribution "$SUITE" --tmpdir "$trabajo" -l "$trabajo/piuparts.log" "$paquete" \
        >/dev/null 2>&1 </dev/null || rc=$?
    cat "$trabajo/piuparts.log" >>"$REGISTRO" 2>/dev/null || true
    if [[ "$rc" -eq 0 ]] && grep -q 'PASS: All tests' "$trabajo/piuparts.log"; then
        ok "piuparts $(dpkg-query -W -f='${Version}' piuparts): $nombre installs, purges and leaves nothing behind"
    else
        no_ok "piuparts: $nombre installs, purges and leaves nothing behind (code $rc)"
        grep -E 'ERROR|FAIL|WARN' "$trabajo/piuparts.log" | tail -n 30 | notas_de /dev/stdin || true
    fi

    # autopkgtest, with the package's tests from the committed sources.
    if ! montar_sistema "$raiz" 2>"$trabajo/montar2.err" \
        || ! mount -t tmpfs -o nosuid,nodev,mode=1777 tmpfs "$raiz/tmp" 2>>"$trabajo/montar2.err"; then
        no_ok "/proc, /sys, /dev, /run and /tmp mounted in the second root"
        notas_de "$trabajo/montar2.err"
        return
    fi
    local fuentes="$trabajo/fuentes" salida="$trabajo/autopkgtest" prueba resultado
    mkdir "$fuentes"
    git -C "$primera/root/sodoku" archive HEAD | tar -x -C "$fuentes"
    nota "autopkgtest $nombre (tests of debian/tests, in the second root)"
    rc=0
    timeout --kill-after=10 "$LIMITE_AUTOPKGTEST" autopkgtest --apt-upgrade --output-dir "$salida" \
        "$paquete" "$fuentes/" -- chroot "$raiz" >>"$REGISTRO" 2>&1 </dev/null || rc=$?
    # Each test's own checks, then its verdict.
    while read -r prueba; do
        [[ -f "$salida/$prueba-stdout" ]] && notas_de "$salida/$prueba-stdout"
        resultado="$(awk -v t="$prueba" '$1 == t { $1 = ""; sub(/^ /, ""); print }' "$salida/summary" 2>/dev/null)"
        if [[ "$resultado" == PASS* ]]; then
            ok "autopkgtest: the test $prueba of the installed package passes"
        else
            no_ok "autopkgtest: the test $prueba of the installed package passes (${resultado:-not run})"
            [[ -f "$salida/$prueba-stderr" ]] && notas_de "$salida/$prueba-stderr"
        fi
    done < <(pruebas_de_control "$fuentes/debian/tests/control")
    [[ "$rc" -eq 0 ]] || { nota "  autopkgtest ended with code $rc; its log:"; tail -n 30 "$salida/log" 2>/dev/null | notas_de /dev/stdin; }
    nota "  the second root took $(minutos $((SECONDS - inicio)))"
}

dentro() {
    local trabajo="$1"
    local raiz="$trabajo/raiz" rc linea
    REGISTRO="$trabajo/registro.log"
    # shellcheck disable=SC2034 # read by ok and no_ok in lib/comun.sh
    COPIA_DE_CUENTA="$trabajo/veredictos"

    if ! montar_sistema "$raiz" 2>"$trabajo/montar.err"; then
        no_ok "/proc, /sys, /dev and /run mounted in the fresh root"
        notas_de "$trabajo/montar.err"
        return 1
    fi
    ok "/proc, /sys, /dev and /run mounted in the fresh root, in a private mount namespace"

    local version
    version="$(cat "$raiz/etc/debian_version")"
    if chroot "$raiz" dpkg-query -W cmake qt6-base-dev xvfb >/dev/null 2>&1; then
        no_ok "the fresh root (Debian $version) already has cmake, Qt or Xvfb"
    else
        ok "the fresh root is Debian $version without cmake, Qt or Xvfb"
    fi

    # The start command: it installs and builds, and has no display to open.
    local inicio=$SECONDS
    nota "bash scripts/jugar.sh (without a display)"
    echo "===== bash scripts/jugar.sh" >>"$REGISTRO"
    rc=0
    en_la_raiz "$raiz" "$LIMITE_JUGAR" "bash scripts/jugar.sh" || rc=$?
    nota "  ended with code $rc after $(minutos $((SECONDS - inicio)))"
    linea="$(grep -v '^[[:space:]]*$' "$REGISTRO" | tail -n1)" || true
    if [[ -x "$raiz/root/sodoku/build/src/sodoku" ]]; then
        ok "scripts/jugar.sh installed the packages and built the game"
    else
        no_ok "scripts/jugar.sh installed the packages and built the game"
        tail -n 40 "$REGISTRO" | notas_de /dev/stdin
    fi
    if [[ "$rc" -ne 0 && "$rc" -lt 124 && "$linea" == *DISPLAY* && "$(grep -c DISPLAY "$REGISTRO")" -eq 1 ]]; then
        ok "scripts/jugar.sh without a display exits with code $rc and says: $linea"
    else
        no_ok "scripts/jugar.sh without a display exits non-zero with one sentence about the display (code $rc, last line: $linea)"
    fi

    # The test command.
    inicio=$SECONDS
    nota "bash scripts/probar.sh"
    echo "===== bash scripts/probar.sh" >>"$REGISTRO"
    local desde
    desde="$(wc -l <"$REGISTRO")"
    rc=0
    en_la_raiz "$raiz" "$LIMITE_PROBAR" "bash scripts/probar.sh" || rc=$?
    nota "  ended with code $rc after $(minutos $((SECONDS - inicio)))"
    tail -n "+$desde" "$REGISTRO" | grep -E 'tests passed|tests failed|Total Test time' | notas_de /dev/stdin || true
    if [[ "$rc" -eq 0 ]]; then
        ok "scripts/probar.sh passes on the fresh machine"
    else
        no_ok "scripts/probar.sh passes on the fresh machine (code $rc)"
        tail -n "+$desde" "$REGISTRO" | grep -E '^ *[0-9]+/[0-9]+ Test .*(Failed|Timeout|Exception|Not Run)|^not ok' \
            | notas_de /dev/stdin || true
        nota "  the last lines:"
        tail -n 60 "$REGISTRO" | notas_de /dev/stdin
    fi

    # The Debian package, built where the two commands ran, then installed
    # into a root that has never built anything.
    construir_paquete "$raiz"
    [[ -z "$PAQUETE" ]] || probar_segunda_raiz "$trabajo" "$PAQUETE"
}

if [[ "${1:-}" == --dentro ]]; then
    dentro "$2"
    exit 0
fi

# ================================================================ main

[[ $# -eq 0 ]] || { echo "usage: $0" >&2; exit 2; }
RAIZ_REPO="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
ESTE="$RAIZ_REPO/scripts/maquina_nueva.sh"
CACHE="${SODOKU_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/sodoku}"
TRABAJO=""
HIJO=""
INICIO_TOTAL=$SECONDS

# ------------------------------------------------------------ cleanup

# Mount points at or below folder $1, as this process sees them.
montajes_bajo() {
    awk -v d="$1" '$5 == d || index($5, d "/") == 1 { print $5 }' /proc/self/mountinfo
}
# Processes whose root or working folder is at or below folder $1.
procesos_bajo() {
    local p ruta
    for p in /proc/[0-9]*; do
        for ruta in "$(readlink "$p/root" 2>/dev/null)" "$(readlink "$p/cwd" 2>/dev/null)"; do
            if [[ "$ruta" == "$1" || "$ruta" == "$1"/* ]]; then
                echo "${p#/proc/}"
                break
            fi
        done
    done
}

# Ends the namespaces if they still run, makes sure nothing is mounted or
# running under the temporary folder, and only then removes it.
limpiar() {
    if [[ -n "$HIJO" ]] && kill -0 "$HIJO" 2>/dev/null; then
        # unshare holds back TERM; once it is gone, --kill-child takes the
        # whole PID namespace with it.
        kill -KILL "$HIJO" 2>/dev/null || true
        wait "$HIJO" 2>/dev/null || true
    fi
    HIJO=""
    if [[ -n "$TRABAJO" && -d "$TRABAJO" ]]; then
        local montajes restos
        montajes="$(montajes_bajo "$TRABAJO")"
        if [[ -n "$montajes" ]]; then
            # The deepest first; lazily only what a plain umount leaves.
            local punto
            while read -r punto; do
                umount -R "$punto" 2>/dev/null || umount -R -l "$punto" 2>/dev/null || true
            done < <(sort -r <<<"$montajes")
            montajes="$(montajes_bajo "$TRABAJO")"
        fi
        restos="$(procesos_bajo "$TRABAJO" | tr '\n' ' ')"
        if [[ -n "$restos" ]]; then
            no_ok "processes left running in the fresh root: $restos"
            # shellcheck disable=SC2086 # one id per word
            kill -KILL $restos 2>/dev/null || true
            sleep 1
        else
            ok "no process of the run is left"
        fi
        if [[ -n "$montajes" ]]; then
            no_ok "still mounted under $TRABAJO, so it is kept: $(echo "$montajes" | tr '\n' ' ')"
        else
            ok "nothing of the run is mounted any more"
            if [[ "${SODOKU_MAQUINA_CONSERVAR:-0}" == 1 ]]; then
                nota "the fresh root is kept in $TRABAJO/raiz"
            else
                # No mount is left, and rm stays on this file system anyway.
                rm -rf --one-file-system "$TRABAJO"
            fi
        fi
    fi
    TRABAJO=""
}

# On every way out: the cleanup, then the count as the last line.
al_terminar() {
    local rc=$?
    trap - EXIT INT TERM
    limpiar
    # shellcheck disable=SC2154 # counted by no_ok in lib/comun.sh
    if [[ "$rc" -ne 0 && "$fallidas" -eq 0 ]]; then
        no_ok "the run stopped early (code $rc)"
    fi
    nota "in all $(minutos $((SECONDS - INICIO_TOTAL)))"
    cerrar_cuenta || exit 1
    exit 0
}
trap al_terminar EXIT
trap 'exit 130' INT TERM

if [[ "$(id -u)" -ne 0 ]]; then
    no_ok "this script needs root (it makes a Debian root, mounts and chroots into it)"
    exit 1
fi
if ! command -v apt-get >/dev/null || ! command -v dpkg-query >/dev/null; then
    no_ok "this script needs a Debian machine (apt-get and dpkg)"
    exit 1
fi

# ------------------------------------------------------- the base root

# The Debian archive and security mirrors this machine's apt uses (one-line
# sources for SUITE); Debian's own when it has none.
fuentes_de_debian() {
    local archivo seguridad
    # shellcheck disable=SC2016 # apt's own $(FIELD) placeholders
    read -r archivo seguridad < <(apt-get indextargets --format '$(REPO_URI) $(RELEASE) $(ORIGIN)' \
        'Created-By: Packages' 2>/dev/null | awk '
            $3 != "Debian" { next }
            $2 ~ /-security$/ { if (!s) s = $1; next }
            $2 !~ /-(backports|proposed-updates)$/ { if (!a) a = $1 }
            END { print (a ? a : "-"), (s ? s : "-") }') || true
    [[ -n "$archivo" && "$archivo" != - ]] || archivo=http://deb.debian.org/debian
    [[ -n "$seguridad" && "$seguridad" != - ]] || seguridad=http://deb.debian.org/debian-security
    echo "deb ${archivo%/} $SUITE main"
    echo "deb ${archivo%/} $SUITE-updates main"
    echo "deb ${seguridad%/} $SUITE-security main"
}

# This machine's apt settings for reaching the mirror: proxies, retries,
# and accepting Release files past their validity (snapshot mirrors).
opciones_de_apt() {
    local clave
    for clave in Acquire::http::Proxy Acquire::https::Proxy Acquire::Retries \
        Acquire::Check-Valid-Until Acquire::Check-Date; do
        apt-config dump --no-empty --format '%f "%v";%n' "$clave" 2>/dev/null || true
    done
}

# Makes the base root tarball $2 from sources file $1 and apt options file
# $3, in private namespaces so that nothing mmdebstrap mounts can outlive it.
hacer_raiz_base() {
    local fuentes="$1" tarball="$2" opciones="$3" provisional
    provisional="$(mktemp -d "$CACHE/haciendo.XXXXXX")"
    local rc=0
    TMPDIR="$provisional" timeout --kill-after=10 1800 \
        unshare --mount --pid --fork --kill-child --mount-proc --propagation private \
        mmdebstrap --mode=root --variant=apt --include="$INCLUIR" --aptopt="$opciones" \
        --format=tar "$SUITE" "$provisional/raiz.tar" "$fuentes" \
        >"$provisional/mmdebstrap.log" 2>&1 || rc=$?
    if [[ "$rc" -eq 0 ]]; then
        mv "$provisional/raiz.tar" "$tarball"
    else
        tail -n 30 "$provisional/mmdebstrap.log" | notas_de /dev/stdin
    fi
    if [[ -z "$(montajes_bajo "$provisional")" ]]; then
        rm -rf --one-file-system "$provisional"
    fi
    return "$rc"
}

mkdir -p "$CACHE"
nota "cache folder: $CACHE"
# mmdebstrap for the roots, piuparts and autopkgtest for the package.
if bash "$RAIZ_REPO/scripts/dependencias.sh" maquina >"$CACHE/paquetes.log" 2>&1; then
    ok "mmdebstrap ($(dpkg-query -W -f='${Version}' mmdebstrap)), piuparts and autopkgtest are installed"
else
    no_ok "mmdebstrap, piuparts and autopkgtest are installed"
    notas_de "$CACHE/paquetes.log"
    exit 1
fi

fuentes="$CACHE/fuentes.list"
opciones="$CACHE/apt.conf"
fuentes_de_debian >"$fuentes"
opciones_de_apt >"$opciones"
nota "mirrors: $(awk '{ print $2, $3 }' "$fuentes" | tr '\n' ' ')"
clave="$( { echo "$SUITE apt $INCLUIR"; cat "$fuentes" "$opciones"; } | sha256sum | cut -c1-12)"
tarball="$CACHE/raiz-$SUITE-$clave.tar"

# One run at a time makes the base root; what an interrupted one left goes.
exec 9>"$CACHE/.cerrojo"
flock 9
for viejo in "$CACHE"/haciendo.*; do
    if [[ -d "$viejo" && -z "$(montajes_bajo "$viejo")" ]]; then rm -rf --one-file-system "$viejo"; fi
done
if [[ -f "$tarball" && -n "$(find "$tarball" -mtime "-$EDAD_MAXIMA_DIAS")" ]]; then
    ok "base root of Debian $SUITE taken from the cache ($(basename "$tarball"))"
else
    inicio=$SECONDS
    if hacer_raiz_base "$fuentes" "$tarball" "$opciones"; then
        ok "base root of Debian $SUITE made with mmdebstrap (variant apt, $INCLUIR) in $(minutos $((SECONDS - inicio)))"
        find "$CACHE" -maxdepth 1 -name 'raiz-*.tar' ! -path "$tarball" -delete
    else
        no_ok "base root of Debian $SUITE made with mmdebstrap"
        exit 1
    fi
fi
flock -u 9

TRABAJO="$(mktemp -d "${TMPDIR:-/var/tmp}/sodoku-maquina.XXXXXX")"
# Unpacks the base root into folder $1 of TRABAJO: the first root for the
# README's commands and the package's build, the second for installing it.
desempaquetar_raiz() {
    local raiz="$TRABAJO/$1"
    mkdir "$raiz"
    # The root gets a /dev of its own, so the device nodes stay in the tarball.
    if tar --numeric-owner --xattrs --xattrs-include='*' --exclude='./dev/*' -xpf "$tarball" -C "$raiz"; then
        ok "base root unpacked into $raiz"
    else
        no_ok "base root unpacked into $raiz"
        exit 1
    fi
    # What a freshly installed machine has: name resolution and a hosts file.
    rm -f "$raiz/etc/resolv.conf"
    cp -L /etc/resolv.conf "$raiz/etc/resolv.conf"
    [[ -s "$raiz/etc/hosts" ]] || printf '127.0.0.1\tlocalhost\n::1\t\tlocalhost ip6-localhost ip6-loopback\n' \
        >"$raiz/etc/hosts"
}
desempaquetar_raiz raiz
desempaquetar_raiz raiz2

# ------------------------------------------------------------ the clone

commit="$(git -C "$RAIZ_REPO" rev-parse HEAD)"
destino="$TRABAJO/raiz/root/sodoku"
if git clone --quiet --no-hardlinks --no-checkout "$RAIZ_REPO" "$destino" \
    && git -C "$destino" checkout --quiet --detach "$commit"; then
    ok "committed HEAD cloned into the fresh root: $(git -C "$destino" log -1 --format='%h %s')"
else
    no_ok "committed HEAD ($commit) cloned into the fresh root"
    exit 1
fi
if [[ -n "$(git -C "$RAIZ_REPO" status --porcelain --untracked-files=no 2>/dev/null)" ]]; then
    nota "the working tree has uncommitted changes; they are not part of this run"
fi

# ------------------------------------------------------- the two commands

: >"$TRABAJO/veredictos"
inicio=$SECONDS
rc=0
env -u DISPLAY -u WAYLAND_DISPLAY \
    unshare --mount --pid --fork --kill-child --mount-proc --propagation private \
    bash "$ESTE" --dentro "$TRABAJO" </dev/null &
HIJO=$!
wait "$HIJO" || rc=$?
HIJO=""
nota "the fresh machine's run took $(minutos $((SECONDS - inicio)))"
[[ "$rc" -eq 0 ]] || no_ok "the run in the namespaces ended with code $rc"
contar_lineas "$TRABAJO/veredictos"
if cp "$TRABAJO/registro.log" "$CACHE/maquina_nueva.log" 2>/dev/null; then
    nota "the commands' whole output: $CACHE/maquina_nueva.log"
fi

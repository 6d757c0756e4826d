/* ayudante_win32.c - what the Windows package tests ask of Windows itself,
 * built with the cross compiler and run under Wine:
 *
 *   ayudante_win32 estilo TITULO    prints the style and extended style of
 *                                   the top-level window titled TITULO, in
 *                                   hexadecimal ("96cc0000 00000100")
 *   ayudante_win32 retener ARCHIVO  opens ARCHIVO as a scanner or a backup
 *                                   tool does (others may read it, nobody may
 *                                   write or delete it), prints "abierto" and
 *                                   holds it until it is killed
 *   ayudante_win32 orden LINEA      runs the command line LINEA as given, as a
 *                                   Windows program starts another, and ends
 *                                   with its exit code when it ends
 *   ayudante_win32 registrada CLAVE VALOR
 *                                   the same with the command line kept in
 *                                   the value VALOR of HKCU\CLAVE, as "Apps &
 *                                   features" runs an uninstaller
 */
#include <windows.h>
#include <stdio.h>
#include <wchar.h>

static int Estilo(const wchar_t *titulo)
{
    HWND ventana = FindWindowW(NULL, titulo);
    if (!ventana) {
        fprintf(stderr, "no window with that title\n");
        return 1;
    }
    printf("%08lx %08lx\n", (unsigned long)GetWindowLongW(ventana, GWL_STYLE),
           (unsigned long)GetWindowLongW(ventana, GWL_EXSTYLE));
    return 0;
}

static int Retener(const wchar_t *archivo)
{
    HANDLE abierto = CreateFileW(archivo, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
    if (abierto == INVALID_HANDLE_VALUE) {
        fprintf(stderr, "cannot open the file: error %lu\n", GetLastError());
        return 1;
    }
    printf("abierto\n");
    fflush(stdout);
    for (;;)
        Sleep(1000);
}

static int Orden(wchar_t *linea)
{
    STARTUPINFOW inicio = {.cb = sizeof inicio};
    PROCESS_INFORMATION proceso;
    if (!CreateProcessW(NULL, linea, NULL, NULL, FALSE, 0, NULL, NULL, &inicio, &proceso)) {
        fprintf(stderr, "cannot start the command: error %lu\n", GetLastError());
        return 1;
    }
    WaitForSingleObject(proceso.hProcess, INFINITE);
    DWORD codigo = 1;
    GetExitCodeProcess(proceso.hProcess, &codigo);
    CloseHandle(proceso.hThread);
    CloseHandle(proceso.hProcess);
    printf("codigo %lu\n", codigo);
    return (int)codigo;
}

static int Registrada(const wchar_t *clave, const wchar_t *valor)
{
    wchar_t linea[4096];
    DWORD tamano = sizeof linea;
    LSTATUS leido = RegGetValueW(HKEY_CURRENT_USER, clave, valor, RRF_RT_REG_SZ, NULL, linea, &tamano);
    if (leido != ERROR_SUCCESS) {
        fprintf(stderr, "cannot read the value: error %ld\n", (long)leido);
        return 1;
    }
    wprintf(L"%ls\n", linea);
    return Orden(linea);
}

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && wcscmp(argv[1], L"estilo") == 0)
        return Estilo(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"retener") == 0)
        return Retener(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"orden") == 0)
        return Orden(argv[2]);
    if (argc == 4 && wcscmp(argv[1], L"registrada") == 0)
        return Registrada(argv[2], argv[3]);
    fprintf(stderr, "usage: ayudante_win32 estilo TITLE | retener FILE | orden LINE | registrada KEY VALUE\n");
    return 2;
}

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

int wmain(int argc, wchar_t **argv)
{
    if (argc == 3 && wcscmp(argv[1], L"estilo") == 0)
        return Estilo(argv[2]);
    if (argc == 3 && wcscmp(argv[1], L"retener") == 0)
        return Retener(argv[2]);
    fprintf(stderr, "usage: ayudante_win32 estilo TITLE | retener FILE\n");
    return 2;
}

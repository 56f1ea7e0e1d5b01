/*
 * Registers CDialogEx's run-time class information with CDialog as its base.
 */
#include <afxdialogex.h>

IMPLEMENT_DYNAMIC(CDialogEx, CDialog)

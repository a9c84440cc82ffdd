/*
 * Ties BeginPaint and EndPaint on one window to an object's lifetime.
 */
#include "framework/paint_dc.h"

CPaintDC::CPaintDC(HWND window) : m_hDC(BeginPaint(window, &m_ps)), m_hWnd(window) {}

CPaintDC::~CPaintDC() { EndPaint(m_hWnd, &m_ps); }

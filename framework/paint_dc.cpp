#include "framework/paint_dc.h"

CPaintDC::CPaintDC(HWND window) : m_hDC(BeginPaint(window, &m_ps)), window_(window) {}

CPaintDC::~CPaintDC() { EndPaint(window_, &m_ps); }

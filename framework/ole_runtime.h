#pragma once
// COM and OLE for the calling thread, from construction to destruction.

#include <windows.h>

class COleRuntime {
 public:
  COleRuntime();
  ~COleRuntime();
  COleRuntime(const COleRuntime&) = delete;
  COleRuntime& operator=(const COleRuntime&) = delete;

  /// Whether OleInitialize succeeded (including "already started on this
  /// thread"), and so whether the destructor owes an OleUninitialize.
  bool Started() const { return SUCCEEDED(result_); }

 private:
  HRESULT result_;
};

/*
 * Balances a successful OleInitialize, S_FALSE included, with one OleUninitialize.
 */
#include "framework/ole_runtime.h"

#include <ole2.h>

COleRuntime::COleRuntime() : result_(OleInitialize(nullptr)) {}

COleRuntime::~COleRuntime() {
  if (Started()) OleUninitialize();
}

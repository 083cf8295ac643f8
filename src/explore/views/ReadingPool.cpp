#include "ReadingPool.h"

QThreadPool &ReadingPool() {
  static QThreadPool pool;  // as many threads as cores, the global pool's default
  return pool;
}

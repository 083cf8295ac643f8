#pragma once
// The threads that read family files. Apart from Qt's global pool, because a file may keep its
// reader waiting (a slow disk, a pipe), and Qt's own painting runs parts of its work on the
// global pool and waits for them: a read there would stop the window from painting.
#include <QThreadPool>

QThreadPool &ReadingPool();

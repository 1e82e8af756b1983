// Box2D times the stages of every step, and of every island in it, for a
// profile the game never reads: on the desktop that is a gettimeofday per
// reading, several per island, a tenth of a small battle's step. Its timer is
// replaced here by one that reads no clock (b2World::GetProfile reads zeros);
// the library calls it through its symbol table, so this definition is the
// one it gets. The browser build keeps Box2D's own.
#include <box2d/b2_timer.h>

b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}

void b2Timer::Reset() {}

float b2Timer::GetMilliseconds() const { return 0; }

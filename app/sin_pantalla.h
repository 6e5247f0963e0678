#pragma once

#include <QString>

// Qt ends a program whose windows find no display (no DISPLAY or WAYLAND_DISPLAY, a display that
// does not answer, a QT_QPA_PLATFORM that cannot start) with English words and abort(), status
// 134. While it lives, around the building of the application object, that end says so in Spanish
// on stderr and ends with estado instead; what Qt notes meanwhile goes, once the application
// stands, where it went before.
class SinPantalla {
public:
    explicit SinPantalla(int estado);
    ~SinPantalla();
    SinPantalla(const SinPantalla&) = delete;
    SinPantalla& operator=(const SinPantalla&) = delete;

    // The sentence said: what to mend, naming the platform asked for when one was.
    static QString mensaje();
};

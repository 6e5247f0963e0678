/*
 * Keeps one process-wide hook, called by each named point while set; fija replaces it and quita
 * clears it.
 */
#include "endofday/punto_falla.h"

namespace puntofalla {

namespace {
Hook& hookActual()
{
    // Built on first use, so a point passed during static initialization still finds it.
    static Hook hook;
    return hook;
}
} // namespace

void pasa(const QString& punto)
{
    if (const Hook& h = hookActual())
        h(punto);
}

void fija(Hook hook)
{
    hookActual() = std::move(hook);
}

void quita()
{
    hookActual() = nullptr;
}

Hook actual()
{
    return hookActual();
}

} // namespace puntofalla

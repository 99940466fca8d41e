// The window core's own: a device check, a button action or the context
// menu in progress. Leaving the outermost one runs the check that
// notifications asked for meanwhile.
#ifndef VELORIN_DLG_CORE_BUSY_SCOPE_H
#define VELORIN_DLG_CORE_BUSY_SCOPE_H

#include "velorin_dlg_core.h"

class CVelorinDlgCore::BusyScope {
public:
    explicit BusyScope(CVelorinDlgCore &core) : m_core(core) { ++m_core.m_nBusy; }
    ~BusyScope() { m_core.LeaveBusy(); }
    BusyScope(const BusyScope &) = delete;
    BusyScope &operator=(const BusyScope &) = delete;

private:
    CVelorinDlgCore &m_core;
};

#endif

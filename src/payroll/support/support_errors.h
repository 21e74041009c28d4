#pragma once

#include "platform/db/dberror.h"

// The connection failure the open routines left in the session, in a
// critical message box: the number, a line break and the description.
void MostraErroLigacao();

// The ok flag and the first error of a routine that goes on past failures.
class RegistoFalhas {
public:
    RegistoFalhas(bool* ok, db::DbError* error) : m_ok(ok), m_error(error)
    {
        if (m_ok)
            *m_ok = true;
    }
    void operator()(const db::DbError& e)
    {
        if (!m_falhou && m_error)
            *m_error = e;
        m_falhou = true;
        if (m_ok)
            *m_ok = false;
    }
    bool falhou() const { return m_falhou; }

private:
    bool* m_ok;
    db::DbError* m_error;
    bool m_falhou = false;
};

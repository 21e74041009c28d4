#pragma once

#include <QStringList>
#include <optional>

// Error texts of a long run, shown together at its end.
class CErros {
public:
    // Kept by the caller; adding texts does not change it.
    qint16 Count() const { return m_count; }
    void Count(qint16 value) { m_count = value; }

    // Absent until CleanErros or an assignment creates it.
    std::optional<QStringList>& colErros() { return m_colErros; }
    const std::optional<QStringList>& colErros() const { return m_colErros; }
    void colErros(const QStringList& errors) { m_colErros = errors; }

    // One message box, each text ended by a carriage return. False, with
    // nothing shown, when the collection was never created.
    bool ShowErros() const;
    // A new empty collection and a Count of 0.
    void CleanErros();

private:
    qint16 m_count = 0;
    std::optional<QStringList> m_colErros;
};

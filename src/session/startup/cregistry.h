#pragma once

#include <QString>
#include <optional>

// Root keys of cRegistry, with the platform's handle values.
inline constexpr qint32 kHkeyClassesRoot = qint32(0x80000000u);
inline constexpr qint32 kHkeyCurrentUser = qint32(0x80000001u);
inline constexpr qint32 kHkeyLocalMachine = qint32(0x80000002u);

// Single string values anywhere under a root key, for the few places that
// need a key outside the application's sections. They live in the same
// per-user store, under "Registry". The user's regional values
// ("control panel\international": sDecimal, sThousand, sGrouping) are read
// from the session's repaired regional settings, never from or into the
// desktop's own.
class cRegistry {
public:
    // nullopt when the key or the value does not exist.
    std::optional<QString> GetString(qint32 Hkey, const QString& Path, const QString& Value) const;
    void SaveString(qint32 Hkey, const QString& Path, const QString& Value, const QString& Data) const;
};

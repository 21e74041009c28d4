#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>

// What the stored-value ciphers share around their 64-bit block function: the
// self-describing envelope (two random words, the plain length, zero padding),
// CBC chaining with big-endian block halves, the raw and hexadecimal text
// forms, whole-file operations and the progress event.
//
// Stored values were written under the Windows-1252 code page, one byte per
// character, so text crosses into bytes through that code page here.
//
// An object keeps the key in force; each user makes one object per operation.
class CipherEnvelope : public QObject {
    Q_OBJECT

public:
    ~CipherEnvelope() override = default;

    // The key property. An empty text over a key in force has no byte to read
    // and is refused (false); the key in force stays as it was. Setting the
    // key in force again costs nothing.
    bool setKey(const QString& New_Value);

    // The buffer becomes its envelope, enciphered. A non-empty Key is set
    // first; an empty one keeps the key in force.
    void EncryptByte(QByteArray& ByteArray, const QString& Key = QString());
    // Deciphers the buffer and, when its size descriptor is sound, cuts it to
    // the plain bytes and answers true. Otherwise (wrong key, damaged or
    // foreign data, a ragged length) the buffer keeps what was deciphered so
    // far, uncut, and the answer is false.
    bool DecryptByte(QByteArray& ByteArray, const QString& Key = QString());

    QString EncryptString(const QString& Text, const QString& Key = QString(), bool OutputInHex = false);
    // With IsTextInHex the caller's Text receives the decoded raw text. ok, when
    // given, tells whether the descriptor was sound (an empty Text is).
    QString DecryptString(QString& Text, const QString& Key = QString(), bool IsTextInHex = false,
                          bool* ok = nullptr);
    QString DecryptString(const QString& Text, const QString& Key = QString(), bool IsTextInHex = false,
                          bool* ok = nullptr);

    // False, touching nothing, when InFile is missing or empty, or OutFile
    // exists and Overwrite is false. The output is written whole or not at
    // all; DecryptFile also refuses input whose descriptor is not sound.
    bool EncryptFile(const QString& InFile, const QString& OutFile, bool Overwrite = false,
                     const QString& Key = QString());
    bool DecryptFile(const QString& InFile, const QString& OutFile, bool Overwrite = false,
                     const QString& Key = QString());

    // The block function under the key in force; halves as read big-endian.
    virtual void encipherBlock(quint32& L, quint32& R) const = 0;
    virtual void decipherBlock(quint32& L, quint32& R) const = 0;

    // Why the last DecryptByte gave false; empty after a sound one.
    const QString& lastError() const { return m_lastError; }

    // Windows-1252, one byte per character. The five bytes the code page
    // leaves undefined map to the C1 controls of the same value, so raw cipher
    // text survives the round trip; characters outside the page become "?".
    static QByteArray toAnsi(const QString& text);
    static QString fromAnsi(const QByteArray& bytes);
    // Two upper-case digits per byte, no separators.
    static QString toHex(const QByteArray& bytes);
    // Pairs of digits from the start, an odd last digit alone; blanks are
    // ignored, digits are read up to the first other character, and a pair
    // that starts with none gives 0.
    static QByteArray fromHex(const QString& text);

signals:
    void Progress(qint32 Percent);

protected:
    CipherEnvelope() = default;

    // Derives the key material from non-empty key bytes.
    virtual void schedule(const QByteArray& keyBytes) = 0;
    virtual QString descriptorError() const = 0;
    // Whether DecryptString answers an empty text at once.
    virtual bool shortcutsEmptyText() const { return false; }

private:
    bool processFile(const QString& inFile, const QString& outFile, bool overwrite, const QString& key, bool encrypt);

    QString m_key;
    QString m_lastError;
};

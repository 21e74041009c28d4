#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// The shared progress window of long runs: a line of text over a bar. One
// instance for the program, created on first use and released when closed,
// so the next use starts again from the design texts.
class frmProcessando : public QWidget {
    Q_OBJECT
public:
    static frmProcessando& instance();
    ~frmProcessando() override;
    // Whether the one instance exists now (tests and callers that only tidy up).
    static bool exists();

    // The range applied by the next ShowForm.
    void pgMax(qint32 value) { m_max = value; }
    void pgMin(qint32 value) { m_min = value; }

    // A value outside the bar's range leaves the bar where it was; an empty
    // text keeps the current one.
    void SetValor(qint32 Valor, const QString& strInfo);
    // Applies the stored range (one the bar would refuse is skipped) and shows
    // the window without waiting for it.
    void ShowForm();
    void UnloadForm();

    QLabel* lblInfo() const { return m_info; }
    QProgressBar* pgBar() const { return m_bar; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    frmProcessando();

    QLabel* m_info = nullptr;
    QProgressBar* m_bar = nullptr;
    qint32 m_max = 0;
    qint32 m_min = 0;
};

// Makes the logic's progress (ProcessingProgress) move this window.
void installProgressWindow();

#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

// "Informações": the program's title with the server generation, its
// version, the legal and descriptive notices and two links to the maker's
// pages. One instance at a time, shown modeless.
class AboutDialog : public QDialog {
    Q_OBJECT
public:
    // Shows the one instance over the main window (creating it when needed)
    // and brings it to the front.
    static AboutDialog* showAbout(QWidget* mainWindow);
    static AboutDialog* instance();
    ~AboutDialog() override;

    // "Quorvath A.E.F - SQL Prov. - " and the session's server generation
    // ("2000" when none is known).
    static QString titleText();
    // "Versão " and the program's version ("Versão 4.1.0").
    static QString versionText();
    // The maker's pages and the notice: settings of the installation.
    static QString homePage();
    static QString assistancePage();
    static QString descriptionText();

    QLabel* lblTitle() const { return m_title; }
    QLabel* lblVersion() const { return m_version; }
    QLabel* lblAssist() const { return m_assist; }
    QLabel* lblHomePage() const { return m_homePage; }
    QPushButton* cmdOK() const { return m_ok; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    explicit AboutDialog(QWidget* parent);
    void setLinkHighlight(QLabel* link, bool over);

    QLabel* m_title = nullptr;
    QLabel* m_version = nullptr;
    QLabel* m_legal = nullptr;
    QLabel* m_description = nullptr;
    QLabel* m_assist = nullptr;
    QLabel* m_homePage = nullptr;
    QPushButton* m_ok = nullptr;
};

#include "socialbalance/private/frmbalancosocialimprimir_dialog.h"

#include "common/session/settings_store.h"
#include "common/widgets/ediv_widgets.h"
#include "common/widgets/key_preview.h"
#include "controls/inteiro.h"
#include "session/shared/listview_helpers_widgets.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include <limits>

namespace {

QPointer<frmBalancoSocialImprimir>& theInstance()
{
    static QPointer<frmBalancoSocialImprimir> w;
    return w;
}

// The last closing button's answer, kept when the frame closes the dialog.
bool& lastResult()
{
    static bool r = false;
    return r;
}

QString section()
{
    return QLatin1String(frmBalancoSocialImprimir::kSection);
}

// A stored number, or the default when it is missing or does not convert.
qint16 storedInt(const QString& key, qint16 fallback)
{
    bool ok = false;
    const int v = GetSettingApp(QString(), section(), key, QString::number(fallback)).trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return fallback;
    return qint16(v);
}

bool storedBool(const QString& key, bool fallback)
{
    const QString v = GetSettingApp(QString(), section(), key).trimmed();
    if (v.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0 || v == QLatin1String("-1") || v == QLatin1String("1"))
        return true;
    if (v.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0 || v == QLatin1String("0"))
        return false;
    return fallback;
}

QString boolText(bool b)
{
    return b ? QStringLiteral("True") : QStringLiteral("False");
}

}  // namespace

frmBalancoSocialImprimir::frmBalancoSocialImprimir(QWidget* parent) : QDialog(parent)
{
    setObjectName(section());
    setWindowTitle(QStringLiteral("Impressão do Balanço Social"));
    setModal(true);
    setProperty("HelpContextID", 21);

    auto* top = new QVBoxLayout(this);
    m_funcionarios = new QCheckBox(QStringLiteral("Imprimir os Funcionários Constantes dos Quadros"), this);
    m_funcionarios->setObjectName(QStringLiteral("chkImpFuncionarios"));
    top->addWidget(m_funcionarios);
    auto* fraPag = new QGroupBox(this);
    fraPag->setObjectName(QStringLiteral("fraPag"));
    auto* grid = new QGridLayout(fraPag);
    for (int i = 1; i <= kPages; ++i) {
        auto* c = new QCheckBox(QStringLiteral("Pág. %1").arg(i), fraPag);
        c->setObjectName(QStringLiteral("chkPag%1").arg(i));
        grid->addWidget(c, (i - 1) % 6, (i - 1) / 6);
        m_pages << c;
    }
    top->addWidget(fraPag);
    auto* offsets = new QHBoxLayout;
    m_dx = new Inteiro(this);
    m_dx->setObjectName(QStringLiteral("eintDesvioX"));
    m_dy = new Inteiro(this);
    m_dy->setObjectName(QStringLiteral("eintDesvioY"));
    for (auto [caption, field] : {std::pair{"Desvio X :", m_dx}, std::pair{"Desvio Y :", m_dy}}) {
        auto* l = new QLabel(QString::fromUtf8(caption), this);
        l->setObjectName(QStringLiteral("Label12"));
        offsets->addWidget(l);
        offsets->addWidget(field);
    }
    top->addLayout(offsets);
    auto* fraTipo = new QGroupBox(this);
    auto* tipo = new QHBoxLayout(fraTipo);
    m_oficial = new QRadioButton(QStringLiteral("Oficial"), fraTipo);
    m_oficial->setObjectName(QStringLiteral("optOficial"));
    m_resumo = new QRadioButton(QStringLiteral("Rascunho"), fraTipo);
    m_resumo->setObjectName(QStringLiteral("optResumo"));
    m_resumo->setChecked(true);
    tipo->addWidget(m_oficial);
    tipo->addWidget(m_resumo);
    top->addWidget(fraTipo);
    auto* buttons = new QHBoxLayout;
    auto* imprimir = new QPushButton(QStringLiteral("&Imprimir"), this);
    imprimir->setObjectName(QStringLiteral("cmdImprimir"));
    auto* fechar = new QPushButton(QStringLiteral("&Fechar"), this);
    fechar->setObjectName(QStringLiteral("cmdFechar"));
    auto* inverte = new QPushButton(QStringLiteral("In&verter Selecção"), this);
    inverte->setObjectName(QStringLiteral("cmdInverteSel"));
    buttons->addWidget(inverte);
    buttons->addStretch();
    buttons->addWidget(imprimir);
    buttons->addWidget(fechar);
    top->addLayout(buttons);

    QList<QWidget*> order{m_funcionarios};
    for (QCheckBox* c : m_pages)
        order << c;
    order << m_dx << m_dy << m_oficial << m_resumo << imprimir << fechar;
    for (QWidget* w : order) {
        w->setProperty("Tag", QStringLiteral("1"));
        if (auto* b = qobject_cast<QPushButton*>(w))
            b->setAutoDefault(false);
    }
    order << inverte;
    inverte->setAutoDefault(false);
    for (qsizetype i = 1; i < order.size(); ++i)
        setTabOrder(order.at(i - 1), order.at(i));

    connect(imprimir, &QPushButton::clicked, this, &frmBalancoSocialImprimir::cmdImprimir_Click);
    connect(fechar, &QPushButton::clicked, this, &frmBalancoSocialImprimir::cmdFechar_Click);
    connect(inverte, &QPushButton::clicked, this, &frmBalancoSocialImprimir::cmdInverteSel_Click);
    InstallKeyPreview(this, nullptr, [this](QWidget* focus, int key) {
        if (key == Qt::Key_Escape && focus == m_funcionarios)
            return true;
        // Enter on a box moves on, as on the fields, instead of ticking it.
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && qobject_cast<QCheckBox*>(focus)) {
            focusNextChild();
            return true;
        }
        return false;
    });

    EDivWidgets::SetMinMaxEmInteiros(this, -32000, 32000, false, QStringLiteral("Todos"));
    loadSettings();
}

frmBalancoSocialImprimir* frmBalancoSocialImprimir::instance()
{
    return theInstance();
}

bool frmBalancoSocialImprimir::ShowForm()
{
    QPointer<frmBalancoSocialImprimir>& w = theInstance();
    if (!w)
        w = new frmBalancoSocialImprimir;
    SetFormIcon(w);
    EDivWidgets::CenterForm(w, nullptr);
    w->exec();
    return w ? w->m_result : lastResult();
}

void frmBalancoSocialImprimir::unload()
{
    if (frmBalancoSocialImprimir* w = theInstance()) {
        w->saveSettings();
        theInstance() = nullptr;
        w->hide();
        w->deleteLater();
    }
}

void frmBalancoSocialImprimir::loadSettings()
{
    m_funcionarios->setChecked(storedInt(QStringLiteral("chkImpFuncionarios"), 0) == 1);
    for (QCheckBox* c : m_pages)
        c->setChecked(storedInt(c->objectName(), 1) == 1);
    m_dx->setValor(storedInt(QStringLiteral("eintDesvioX"), 0));
    m_dy->setValor(storedInt(QStringLiteral("eintDesvioY"), 0));
    const bool oficial = storedBool(QStringLiteral("optOficial"), false);
    const bool resumo = storedBool(QStringLiteral("optResumo"), true);
    // One of the two is on: the later one read wins, as setting it turns the other off.
    if (oficial)
        m_oficial->setChecked(true);
    if (resumo || !oficial)
        m_resumo->setChecked(true);
}

void frmBalancoSocialImprimir::saveSettings()
{
    if (m_saved)
        return;
    m_saved = true;
    SaveSettingApp(QString(), section(), QStringLiteral("chkImpFuncionarios"), m_funcionarios->isChecked() ? 1 : 0);
    for (QCheckBox* c : m_pages)
        SaveSettingApp(QString(), section(), c->objectName(), c->isChecked() ? 1 : 0);
    SaveSettingApp(QString(), section(), QStringLiteral("eintDesvioX"), m_dx->Valor());
    SaveSettingApp(QString(), section(), QStringLiteral("eintDesvioY"), m_dy->Valor());
    SaveSettingApp(QString(), section(), QStringLiteral("optOficial"), boolText(m_oficial->isChecked()));
    SaveSettingApp(QString(), section(), QStringLiteral("optResumo"), boolText(m_resumo->isChecked()));
}

void frmBalancoSocialImprimir::cmdImprimir_Click()
{
    m_result = lastResult() = true;
    hide();
}

void frmBalancoSocialImprimir::cmdFechar_Click()
{
    m_result = lastResult() = false;
    hide();
}

void frmBalancoSocialImprimir::cmdInverteSel_Click()
{
    for (QCheckBox* c : m_pages)
        if (c->isEnabled())
            c->setChecked(!c->isChecked());
}

void frmBalancoSocialImprimir::closeEvent(QCloseEvent* event)
{
    // Closed through its frame: unloaded at once, the answer left as it was.
    lastResult() = m_result;
    QDialog::closeEvent(event);
    saveSettings();
    if (theInstance() == this) {
        theInstance() = nullptr;
        deleteLater();
    }
}

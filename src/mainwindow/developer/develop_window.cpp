#include "mainwindow/developer/develop_window.h"

#include "common/ediv.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"

#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

QClipboard* clipboard() { return QApplication::clipboard(); }

// The target's controls in its own creation order, with their place in its
// focus chain ("0007"); a control outside the chain has none.
QList<QPair<QString, QString>> controlsOf(QWidget* target)
{
    QList<QPair<QString, QString>> out;
    for (QWidget* w : target->findChildren<QWidget*>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
            continue;
        const int tab = EDivWidgets::TabIndex(w, target);
        out << qMakePair(w->objectName(), tab < 0 ? QString() : gEDiv().Zerar(QString::number(tab), qint16(4), QStringLiteral("0")).trimmed());
    }
    return out;
}

}  // namespace

aaaDevelop::aaaDevelop(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("aaaDevelop"));
    setWindowTitle(QStringLiteral("aaaDevelop"));
    setAttribute(Qt::WA_DeleteOnClose);

    auto* label1 = new QLabel(QStringLiteral("Controls :"), this);
    label1->setObjectName(QStringLiteral("Label1"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwControls"));
    m_list->setRootIsDecorated(false);
    EDivWidgets::CreateListViewCol(m_list, {QStringLiteral("Name"), 2500, 0, QStringLiteral("Tag"), 1000, 0});
    m_list->setSortingEnabled(true);
    m_list->sortByColumn(0, Qt::AscendingOrder);
    // Sorting stays ascending whichever header is clicked.
    connect(m_list->header(), &QHeaderView::sortIndicatorChanged, this, [this](int column, Qt::SortOrder order) {
        if (order != Qt::AscendingOrder)
            QTimer::singleShot(0, m_list, [this, column] { m_list->sortByColumn(column, Qt::AscendingOrder); });
    });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int) { m_list->setCurrentItem(item); });
    connect(m_list, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* item, int) { m_rad->setText(item->text(0).left(3)); });

    m_optConfig = new QRadioButton(QStringLiteral("Config"), this);
    m_optConfig->setObjectName(QStringLiteral("optConfig"));
    m_optConfig->setChecked(true);
    m_optEmpresa = new QRadioButton(QStringLiteral("Empresa"), this);
    m_optEmpresa->setObjectName(QStringLiteral("optEmpresa"));

    const auto makeBox = [this](const QString& name, const QString& text) {
        auto* box = new QLineEdit(text, this);
        box->setObjectName(name);
        box->installEventFilter(this);
        return box;
    };
    m_rad = makeBox(QStringLiteral("txtRad"), QString());
    m_tabela = makeBox(QStringLiteral("txtTabela"), QStringLiteral("Tabela"));
    m_focus = makeBox(QStringLiteral("txtFocus"), QStringLiteral("ctrlFocus"));
    m_recordset = makeBox(QStringLiteral("txtRecordset"), QStringLiteral("rstTemp"));

    const auto makeButton = [this](const QString& name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(name);
        m_buttons.insert(name, b);
        return b;
    };
    auto* selection = new QHBoxLayout;
    selection->addWidget(makeButton(QStringLiteral("Command1"), QStringLiteral("Sel Todos")));
    selection->addWidget(makeButton(QStringLiteral("Command2"), QStringLiteral("Unsel Todos")));
    selection->addWidget(makeButton(QStringLiteral("Command3"), QStringLiteral("Inv Sel")));
    selection->addWidget(makeButton(QStringLiteral("Command4"), QStringLiteral("Sel Radical")));
    selection->addWidget(m_rad);

    auto* generators = new QGridLayout;
    int row = 0;
    const auto add = [&](const QString& name, const QString& caption, QWidget* besideLabel = nullptr, QWidget* beside = nullptr) {
        generators->addWidget(makeButton(name, caption), row, 0);
        if (besideLabel)
            generators->addWidget(besideLabel, row, 1);
        if (beside)
            generators->addWidget(beside, row, 2);
        ++row;
    };
    auto* tabLabel = new QLabel(QStringLiteral("Tab"), this);
    tabLabel->setObjectName(QStringLiteral("Label2"));
    auto* ctrlLabel = new QLabel(QStringLiteral("ctrl"), this);
    ctrlLabel->setObjectName(QStringLiteral("Label2"));
    add(QStringLiteral("Command8"), QStringLiteral("Defaults   (formload,keypress)"));
    add(QStringLiteral("Command5"), QStringLiteral("Efun.Sel (ctrl.hwnd) (gotfocus)"));
    add(QStringLiteral("Command6"), QStringLiteral("cmdUltimo Click"), tabLabel, m_tabela);
    generators->addWidget(ctrlLabel, row, 1);
    generators->addWidget(m_focus, row, 2);
    ++row;
    add(QStringLiteral("Command7"), QStringLiteral("Controlo de Accessos nos botoes"));
    add(QStringLiteral("Command9"), QStringLiteral("Limpar Todos os Controlos (Sub LimpaTudo)"));
    add(QStringLiteral("Command10"), QStringLiteral("Rst to Ctrl  / Ctrl to Rst "), nullptr, m_recordset);
    add(QStringLiteral("Command11"), QStringLiteral("Call ctrl_validade(false)"));
    add(QStringLiteral("Command12"), QStringLiteral("Valida vazios"));
    add(QStringLiteral("Command13"), QStringLiteral("ctrl.value"));
    add(QStringLiteral("Command14"), QStringLiteral("Efun.Sel (ctrl.hwnd)  GotFocus BalancoSocial"));
    add(QStringLiteral("cmdReset"), QStringLiteral("Reset"));

    auto* options = new QHBoxLayout;
    options->addWidget(m_optConfig);
    options->addWidget(m_optEmpresa);
    options->addStretch();
    auto* left = new QVBoxLayout;
    left->addWidget(label1);
    left->addWidget(m_list, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(options);
    right->addLayout(selection);
    right->addLayout(generators);
    right->addStretch();
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 1);
    layout->addLayout(right);

    const auto forEachRow = [this](const std::function<void(QTreeWidgetItem*)>& f) {
        for (int i = 0; i < m_list->topLevelItemCount(); ++i)
            f(m_list->topLevelItem(i));
    };
    connect(m_buttons.value(QStringLiteral("Command1")), &QPushButton::clicked, this,
            [forEachRow] { forEachRow([](QTreeWidgetItem* i) { i->setCheckState(0, Qt::Checked); }); });
    connect(m_buttons.value(QStringLiteral("Command2")), &QPushButton::clicked, this,
            [forEachRow] { forEachRow([](QTreeWidgetItem* i) { i->setCheckState(0, Qt::Unchecked); }); });
    connect(m_buttons.value(QStringLiteral("Command3")), &QPushButton::clicked, this, [forEachRow] {
        forEachRow([](QTreeWidgetItem* i) { i->setCheckState(0, i->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked); });
    });
    connect(m_buttons.value(QStringLiteral("Command4")), &QPushButton::clicked, this, [this, forEachRow] {
        forEachRow([this](QTreeWidgetItem* i) {
            if (DevelopGenerators::matchesRadical(i->text(0), m_rad->text()))
                i->setCheckState(0, Qt::Checked);
        });
    });
    for (const char* name : {"Command5", "Command6", "Command7", "Command8", "Command9", "Command10", "Command11", "Command12",
                             "Command13", "Command14"}) {
        const QString n = QString::fromLatin1(name);
        connect(m_buttons.value(n), &QPushButton::clicked, this, [this, n] { generate(n); });
    }
    connect(m_buttons.value(QStringLiteral("cmdReset")), &QPushButton::clicked, this, &aaaDevelop::reset);

    clipboard()->clear();
}

bool aaaDevelop::eventFilter(QObject* watched, QEvent* event)
{
    // Entering a box selects its whole text.
    if (event->type() == QEvent::FocusIn)
        if (auto* line = qobject_cast<QLineEdit*>(watched))
            QTimer::singleShot(0, line, &QLineEdit::selectAll);
    return QDialog::eventFilter(watched, event);
}

QLineEdit* aaaDevelop::box(const QString& name) const
{
    for (QLineEdit* b : {m_rad, m_tabela, m_focus, m_recordset})
        if (b->objectName() == name)
            return b;
    return nullptr;
}

void aaaDevelop::ShowForm(QWidget* target)
{
    if (!gEDiv().ISDesign() || !target)
        return;
    auto* window = new aaaDevelop;
    window->fill(target);
    window->exec();
}

void aaaDevelop::fill(QWidget* target)
{
    m_list->clear();
    const bool sorting = m_list->isSortingEnabled();
    m_list->setSortingEnabled(false);
    for (const auto& [name, tab] : controlsOf(target)) {
        auto* item = new QTreeWidgetItem(m_list, {name, tab});
        item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
        item->setCheckState(0, Qt::Unchecked);
    }
    m_list->setSortingEnabled(sorting);
}

QList<DevelopGenerators::Row> aaaDevelop::rows() const
{
    QList<DevelopGenerators::Row> out;
    for (int i = 0; i < m_list->topLevelItemCount(); ++i)
        out << DevelopGenerators::Row{m_list->topLevelItem(i)->text(0), m_list->topLevelItem(i)->checkState(0) == Qt::Checked};
    return out;
}

QString aaaDevelop::selectedName() const
{
    QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->text(0) : QString();
}

void aaaDevelop::append(const QString& text)
{
    clipboard()->setText(clipboard()->text() + text);
}

void aaaDevelop::markUsed(const QString& button)
{
    QFont f = m_buttons.value(button)->font();
    f.setBold(true);
    m_buttons.value(button)->setFont(f);
}

void aaaDevelop::generate(const QString& button)
{
    namespace G = DevelopGenerators;
    const auto notify = [](const QString& text, bool critical) {
        UserPrompt::current().message(text, QString(), critical ? UserPrompt::Icon::Critical : UserPrompt::Icon::None);
    };
    const QList<G::Row> r = rows();
    QString text;
    bool always = false;  // the routines with a frame write even with no ticked row
    if (button == QLatin1String("Command10")) {
        text = G::rstToCtrl(r, m_recordset->text());
        always = true;
    } else if (button == QLatin1String("Command9")) {
        text = G::limpaTudo(r);
        always = true;
    } else if (button == QLatin1String("Command8")) {
        text = G::defaults();
        always = true;
    } else if (button == QLatin1String("Command11")) {
        text = G::validateCalls(r);
    } else if (button == QLatin1String("Command12")) {
        text = G::requiredChecks(r);
    } else if (button == QLatin1String("Command5")) {
        text = G::selOnFocus(r);
    } else if (button == QLatin1String("Command14")) {
        text = G::balancoSocialFocus(r);
    } else if (button == QLatin1String("Command7")) {
        text = G::buttonRights(r);
    } else if (button == QLatin1String("Command13")) {
        text = G::cellFormulas(r, notify);
    } else if (button == QLatin1String("Command6")) {
        // Without a selected row there is nothing to write for.
        const QString selected = selectedName();
        if (selected.isEmpty())
            return;
        text = G::nextNumberButton(selected, m_optEmpresa->isChecked() ? G::Database::Empresa : G::Database::Config,
                                   m_tabela->text(), m_focus->text(), notify);
        if (text.isEmpty())
            return;
    }
    if (always || !text.isEmpty())
        append(text);
    markUsed(button);
}

void aaaDevelop::reset()
{
    clipboard()->clear();
    for (const char* name : {"Command5", "Command6", "Command7", "Command8", "Command9", "Command10", "Command11"}) {
        QFont f = m_buttons.value(QString::fromLatin1(name))->font();
        f.setBold(false);
        m_buttons.value(QString::fromLatin1(name))->setFont(f);
    }
}

#include "search/condition_search_dialog.h"

#include "common/ediv.h"
#include "common/widgets/ediv_widgets.h"
#include "controls/edatas.h"
#include "controls/number_text.h"
#include "search/cpesqtabelas.h"

#include <QCloseEvent>
#include <QDate>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

double TypedNumber(const QString& text)
{
    return leadingNumberText(text).toDouble();
}

ConditionSearchDialog::ConditionSearchDialog(const QString& objectName, const QString& caption,
                                             const QList<SearchFrame>& frames, const QString& tipoPesq,
                                             QWidget* parent)
    : QDialog(parent)
{
    setObjectName(objectName);
    setWindowTitle(caption);
    auto* label = new QLabel(QStringLiteral("Frase a Procurar :"), this);
    label->setObjectName(QStringLiteral("Label1"));
    m_text = new QLineEdit(this);
    m_text->setObjectName(QStringLiteral("txtPesq"));
    m_date = new Edatas(this);
    m_date->setObjectName(QStringLiteral("edatPesq"));
    m_date->hide();
    m_date->setEnabled(false);
    m_procurar = new QPushButton(QStringLiteral("&Procurar"), this);
    m_procurar->setObjectName(QStringLiteral("cmdProcurar"));
    m_cancelar = new QPushButton(QStringLiteral("&Cancelar"), this);
    m_cancelar->setObjectName(QStringLiteral("cmdCancelar"));
    for (QPushButton* b : {m_procurar, m_cancelar})
        b->setAutoDefault(false);

    const QString key = tipoPesq.toUpper();
    for (const SearchFrame& f : frames)
        if (f.key == key) {
            m_current = &f;
            break;
        }
    auto* fields = new QHBoxLayout;
    fields->addWidget(m_text, 1);
    fields->addWidget(m_date);
    auto* buttons = new QVBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cancelar);
    buttons->addWidget(m_procurar);
    auto* lower = new QHBoxLayout;
    if (m_current) {
        m_frame = new QGroupBox(QStringLiteral("Procurar por :"), this);
        m_frame->setObjectName(m_current->name);
        auto* options = new QVBoxLayout(m_frame);
        for (int i = 0; i < m_current->options.size(); ++i) {
            auto* option = new QRadioButton(m_current->options.at(i).caption, m_frame);
            option->setObjectName(m_current->options.at(i).name);
            options->addWidget(option);
            m_options << option;
            connect(option, &QRadioButton::clicked, this, [this, i] { chooseOption(i); });
        }
        if (!m_options.isEmpty())
            m_options.first()->setChecked(true);
        lower->addWidget(m_frame, 1);
    } else {
        lower->addStretch(1);
    }
    lower->addLayout(buttons);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addLayout(fields);
    layout->addLayout(lower);
    resize(EDivWidgets::TwipsToPixels(4695), sizeHint().height());

    connect(m_procurar, &QPushButton::clicked, this, &ConditionSearchDialog::Procurar);
    connect(m_cancelar, &QPushButton::clicked, this, &ConditionSearchDialog::Cancelar);
    m_text->installEventFilter(this);
    for (QWidget* w : m_date->findChildren<QWidget*>())
        w->installEventFilter(this);
}

void ConditionSearchDialog::chooseOption(int index)
{
    const bool date = m_current->options.at(index).kind == SearchOption::Kind::Date;
    m_text->setVisible(!date);
    m_text->setEnabled(!date);
    m_date->setVisible(date);
    m_date->setEnabled(date);
    if (date)
        m_date->setFocus(Qt::OtherFocusReason);
    else
        m_text->setFocus(Qt::OtherFocusReason);
}

bool ConditionSearchDialog::checkRange(const SearchOption&, const QString&)
{
    return true;
}

void ConditionSearchDialog::Procurar()
{
    m_where = db::Filter();
    int chosen = -1;
    for (int i = 0; i < m_options.size(); ++i)
        if (m_options.at(i)->isChecked())
            chosen = i;
    if (m_current && chosen >= 0) {
        const SearchOption& option = m_current->options.at(chosen);
        const QString t = m_text->text().trimmed();
        if (!checkRange(option, t)) {
            m_text->setFocus(Qt::OtherFocusReason);
            return;
        }
        using Kind = SearchOption::Kind;
        switch (option.kind) {
        case Kind::Equals:
            if (!t.isEmpty())
                m_where.add(option.column, db::Filter::Op::Equal, t);
            break;
        case Kind::Contains:
            if (!t.isEmpty() || option.emptyGivesCondition)
                m_where.add(option.column, db::Filter::Op::Like, SearchPattern(t, false));
            break;
        case Kind::Matches:
            if (!t.isEmpty())
                m_where.add(option.column, db::Filter::Op::Like, t);
            break;
        case Kind::Date: {
            const QString ymd = gEDiv().pData(m_date->Conteudo());
            const QDate d = QDate::fromString(ymd, QStringLiteral("yyyy-MM-dd"));
            if (!m_date->Conteudo().trimmed().isEmpty() && d.isValid())
                m_where.add(option.column, db::Filter::Op::Equal, d);
            break;
        }
        case Kind::Day:
        case Kind::Month:
            if (!t.isEmpty()) {
                // Days and months are kept as text, with or without a leading zero.
                const QString n = QString::number(int(TypedNumber(t)));
                m_where = db::Filter(db::Filter::Join::Any);
                m_where.add(option.column, db::Filter::Op::Equal, n);
                if (n.size() < 2)
                    m_where.add(option.column, db::Filter::Op::Equal, n.rightJustified(2, u'0'));
            }
            break;
        }
    }
    accept();
}

void ConditionSearchDialog::Cancelar()
{
    m_cancelou = true;
    m_where = db::Filter();
    reject();
}

void ConditionSearchDialog::closeEvent(QCloseEvent* event)
{
    // The close box leaves as "&Cancelar" does.
    m_cancelou = true;
    m_where = db::Filter();
    QDialog::closeEvent(event);
}

bool ConditionSearchDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        switch (key->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            Procurar();
            return true;
        case Qt::Key_Escape:
            Cancelar();
            return true;
        default:
            break;
        }
        if (key->text() == QStringLiteral("'")) {
            if (auto* box = qobject_cast<QLineEdit*>(watched))
                box->insert(QStringLiteral("`"));
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

#include "reportpages/employeeviewer_window.h"

#include "common/db/connections.h"
#include "common/rights/cuseracessos.h"
#include "common/rights/scope_condition.h"
#include "common/session/settings_store.h"
#include "common/userprompt.h"
#include "common/widgets/ediv_widgets.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"
#include "search/clistviewmanager.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHash>
#include <QPointer>
#include <QScreen>
#include <QTreeWidget>

#include <algorithm>

namespace {

QHash<QString, QPointer<EmployeeViewerWindow>>& instances()
{
    static QHash<QString, QPointer<EmployeeViewerWindow>> w;
    return w;
}

// Codes bound per statement: well under what either engine takes, with room
// for the scope's own values.
constexpr int kCodesPerStatement = 500;

using EDivWidgets::PixelsToTwips;
using EDivWidgets::TwipsToPixels;

int settingOr(const QString& section, const char* key, int fallback)
{
    bool ok = false;
    const int v = GetSettingApp(QString(), section, QLatin1String(key)).trimmed().toInt(&ok);
    return ok ? v : fallback;
}

// The user's data scope on the employee table; nothing when it is unknown.
QString scopeSql(const db::Dialect& d, QVariantList* values)
{
    const cUserAcessos* u = gobjUserAcessos();
    if (!u)
        return ScopeCondition::noRow().sql(d, values);
    const QString t = QStringLiteral("Empregados");
    QString sql = u->BuildWhereQuadros(t, QStringLiteral("Quadro")).sql(d, values);
    sql += u->BuildWhereEstabelecimentos(t, QStringLiteral("Estabelec")).sql(d, values);
    sql += u->BuildWhereDepartamentos(t, QStringLiteral("Departamento")).sql(d, values);
    sql += u->BuildWhereSeccoes(t, QStringLiteral("Seccao")).sql(d, values);
    sql += u->BuildWhereEmpregados(t, QStringLiteral("Codigo")).sql(d, values);
    return sql;
}

}  // namespace

EmployeeViewerWindow::EmployeeViewerWindow(const QString& name, QWidget* parent) : QWidget(parent, Qt::Tool), m_name(name)
{
    setObjectName(name);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Funcionários Constantes do Campo []"));
    m_list = new QTreeWidget(this);
    m_list->setObjectName(QStringLiteral("lvwEmpregados"));
    m_list->move(0, 0);
    m_manager = new CListViewManager(this);
    m_manager->setListView(m_list);
    m_manager->AppendColumns(QStringLiteral("Código"), 1500, 0, 0, 0, QString(), QStringLiteral("Codigo"));
    m_manager->AppendColumns(QStringLiteral("Nome"), 4500, 0, 0, 0, QString(), QStringLiteral("Nome"));
    resize(TwipsToPixels(kDesignWidth), TwipsToPixels(kDesignHeight));
}

EmployeeViewerWindow::~EmployeeViewerWindow()
{
    savePlacement();
}

EmployeeViewerWindow* EmployeeViewerWindow::instance(const QString& name)
{
    return instances().value(name.toLower());
}

void EmployeeViewerWindow::unload(const QString& name)
{
    if (EmployeeViewerWindow* w = instance(name)) {
        w->savePlacement();
        instances().remove(name.toLower());
        w->hide();
        w->deleteLater();
    }
}

void EmployeeViewerWindow::ShowVerEmpregados(const QString& name, const QString& cellName, const QString& lista)
{
    QPointer<EmployeeViewerWindow>& w = instances()[name.toLower()];
    if (!w)
        w = new EmployeeViewerWindow(name);
    w->show(cellName, lista);
}

QStringList EmployeeViewerWindow::codesOf(const QString& lista)
{
    QStringList codes;
    for (const QString& piece : lista.split(QLatin1Char(';'))) {
        const QString c = piece.trimmed();
        if (!c.isEmpty() && !codes.contains(c))
            codes << c;
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

void EmployeeViewerWindow::show(const QString& cellName, const QString& lista)
{
    QString key = cellName;
    if (key.startsWith(QLatin1String("eval"), Qt::CaseInsensitive))
        key = key.mid(4);
    setWindowTitle(QStringLiteral("Funcionários [") + key + QStringLiteral("]"));
    if (!isVisible())
        placeFromSettings();
    const bool opening = !isVisible();
    const QStringList codes = codesOf(lista);
    if (!m_loaded || codes != m_lastCodes) {
        if (!reload(codes))
            return;
    }
    QWidget::show();
    if (opening)
        keepOnScreen();
    raise();
}

void EmployeeViewerWindow::keepOnScreen()
{
    // The frame is known only once shown.
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    const QRect frame = frameGeometry();
    if (screen.isEmpty() || screen.contains(frame))
        return;
    const int x = std::clamp(frame.x(), screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width()));
    const int y = std::clamp(frame.y(), screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height()));
    move(x, y);
}

bool EmployeeViewerWindow::reload(const QStringList& codes)
{
    db::Connection c;
    if (!OpenEmpresaConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::Critical);
        return false;
    }
    struct Row {
        QString codigo;
        QString nome;
        qint64 numRegisto;
    };
    QList<Row> rows;
    for (int from = 0; from < codes.size(); from += kCodesPerStatement) {
        QVariantList values;
        QString sql = QStringLiteral("SELECT Codigo, Nome, NumRegisto FROM Empregados WHERE NumRegisto >= 0");
        sql += ScopeCondition::anyOf(QStringLiteral("Codigo"), codes.mid(from, kCodesPerStatement)).sql(c.dialect(), &values);
        sql += scopeSql(c.dialect(), &values);
        db::Recordset rs = c.query(sql, values);
        for (; rs.ok() && !rs.eof(); rs.moveNext())
            rows << Row{rs.field(0).toString(), rs.field(1).toString(), rs.field(2).toLongLong()};
        if (!rs.ok()) {
            UserPrompt::current().message(rs.error().text(), QString(), UserPrompt::Icon::Critical);
            return false;
        }
    }
    std::sort(rows.begin(), rows.end(), [](const Row& a, const Row& b) {
        return a.codigo != b.codigo ? a.codigo < b.codigo : a.numRegisto < b.numRegisto;
    });
    const int keep = m_manager->SelectedIndex();
    m_list->clear();
    for (const Row& r : rows) {
        const int i = m_manager->AddNewItem();
        m_manager->SetColumnValue(QStringLiteral("Codigo"), r.codigo, i);
        m_manager->SetColumnValue(QStringLiteral("Nome"), r.nome, i);
        m_manager->SetColumnValue(QStringLiteral("NumRegisto"), r.numRegisto, i);
    }
    if (keep > 0 && keep <= m_manager->ItemCount())
        m_manager->SetSelectedItem(keep);
    else if (m_manager->ItemCount() > 0)
        m_manager->SetSelectedItem(1);
    m_lastCodes = codes;
    m_loaded = true;
    ++m_loads;
    return true;
}

void EmployeeViewerWindow::placeFromSettings()
{
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry()
                                                           : QRect(0, 0, 1024, 768);
    const int sw = PixelsToTwips(screen.width());
    const int sh = PixelsToTwips(screen.height());
    int width = std::max(settingOr(m_name, "Width", kDesignWidth), kDesignWidth);
    int height = std::max(settingOr(m_name, "Height", kDesignHeight), kMinHeight);
    int left = settingOr(m_name, "PosLeft", sw / 2 - width / 2);
    int top = settingOr(m_name, "PosTop", sh / 2 - height / 2);
    // A place stored on a larger screen is brought back onto this one.
    width = std::min(width, std::max(sw, kDesignWidth));
    height = std::min(height, std::max(sh, kMinHeight));
    left = std::clamp(left, 0, std::max(0, sw - width));
    top = std::clamp(top, 0, std::max(0, sh - height));
    resize(TwipsToPixels(width), TwipsToPixels(height));
    move(screen.left() + TwipsToPixels(left), screen.top() + TwipsToPixels(top));
}

void EmployeeViewerWindow::savePlacement()
{
    if (m_saved || !m_loaded)
        return;
    m_saved = true;
    const QRect screen = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->availableGeometry() : QRect();
    SaveSettingApp(QString(), m_name, QStringLiteral("PosLeft"), PixelsToTwips(x() - screen.left()));
    SaveSettingApp(QString(), m_name, QStringLiteral("PosTop"), PixelsToTwips(y() - screen.top()));
    SaveSettingApp(QString(), m_name, QStringLiteral("Width"), PixelsToTwips(width()));
    SaveSettingApp(QString(), m_name, QStringLiteral("Height"), PixelsToTwips(height()));
}

void EmployeeViewerWindow::closeEvent(QCloseEvent* event)
{
    savePlacement();
    instances().remove(m_name.toLower());
    QWidget::closeEvent(event);
}

void EmployeeViewerWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const int minW = TwipsToPixels(kDesignWidth);
    const int minH = TwipsToPixels(kMinHeight);
    if (width() < minW || height() < minH) {
        resize(std::max(width(), minW), std::max(height(), minH));
        return;
    }
    m_list->setGeometry(0, 0, std::max(0, width() - TwipsToPixels(150)), std::max(0, height() - TwipsToPixels(350)));
}

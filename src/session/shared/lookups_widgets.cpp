#include "session/shared/lookups_widgets.h"

#include "common/widgets/ediv_widgets_files.h"
#include "common/userprompt.h"
#include "platform/db/dialect.h"
#include "common/db/connections.h"

#include <QLabel>

void LoadImagemOficial(QLabel* ctrlPicture, const QString& nomeImagem)
{
    db::Connection c;
    if (!OpenConfigConnection(c)) {
        UserPrompt::current().message(ConnectionErrorText(), QString(), UserPrompt::Icon::None);
        return;
    }
    const QString column = nomeImagem.trimmed();
    if (!db::Dialect::isValidIdentifier(column) || !c.dialect().columnExists(c, QStringLiteral("ImagensOficiais"), column)) {
        if (ctrlPicture)
            ctrlPicture->clear();
        return;
    }
    GetImagemFromTable(ctrlPicture, c, QStringLiteral("ImagensOficiais"), column,
                       RowFilter().where(QStringLiteral("NumRegisto"), db::Filter::Op::Greater, 0));
}

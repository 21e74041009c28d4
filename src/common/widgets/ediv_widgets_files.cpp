#include "common/widgets/ediv_widgets_files.h"

#include "common/ediv.h"

#include <QLabel>
#include <QPixmap>

void GetImagemFromTable(QLabel* ctrlPicture, db::Connection& connDb, const QString& strTable, const QString& strField,
                        const RowFilter& sqlWHERE)
{
    if (!ctrlPicture)
        return;
    ctrlPicture->clear();
    const QByteArray bytes = gEDiv().GetImagemBytesFromTable(connDb, strTable, strField, sqlWHERE);
    QPixmap picture;
    if (!bytes.isEmpty() && picture.loadFromData(bytes))
        ctrlPicture->setPixmap(picture);
}

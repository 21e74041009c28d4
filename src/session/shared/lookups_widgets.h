#pragma once

#include <QString>

class QLabel;

// Shows the picture of an official form (a column of ImagensOficiais) in a
// picture control; a configuration database that cannot be opened is shown
// and the control keeps its picture.
void LoadImagemOficial(QLabel* ctrlPicture, const QString& nomeImagem);

#pragma once

class QWidget;

// "Criação de Acessos Base" from the main window's utilities menu: the main
// window is minimised while the rights are written and maximised after.
void RunCreateAcessosBase(QWidget* mainWindow);

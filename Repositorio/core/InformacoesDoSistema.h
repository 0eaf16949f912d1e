#pragma once
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QWidget;

// The windows that diagnostic listings leave out: a name without its numeric suffix that
// occurs anywhere in this text is hidden.
inline constexpr const char *JanelasOcultasNoDiagnostico =
    "EdicaoTabelaEmGrid,MostrarException,frOleForm,frRichForm,frChartForm,DialogForm,frProgressForm,"
    "wwFormGridFilterTypes,SobreEsteSistema,TelaDeChamada,CalculaVencimentos,MenuPrincipalSF,frPreviewForm,ConexaoADO";

// Appends the version, revision, connection, server and executable lines for support. False
// when the program's file is unknown or the database's revision is missing or behind the
// program's; true otherwise, also without a connection. No line carries a password.
bool ObterSisInfo(QStringList &Info);

// Appends one line per open window (name and caption), the active one marked, and the active
// control; windows whose names occur in `ocultas` are left out unless active. Returns the
// active window.
QWidget *ListarFormsAbertos(QStringList &lista, const std::optional<QString> &ocultas = std::nullopt);

// The program's windows: the main window, its MDI children in the order they were made, then
// the other top-level windows.
QList<QWidget *> FormsDaTela();

// The source revision the program was built from (40 hexadecimal digits) and its date.
QString ObterIdDaRevisaoDasFontes();
QString ObterDataDaRevisaoDasFontes();

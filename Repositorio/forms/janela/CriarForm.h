#pragma once
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QWidget;
namespace db {
class Dataset;
}

// Windows created by name: user programs, user menu items and the scripts' "CriarForm" open
// the standard windows of this table, with parameters. The subsystem that builds a window
// registers its creator; until then the name raises "A janela '<nome>' ainda não está disponível".
//
// A creator makes the window (not shown) from its owner, the list of name=value parameters
// (the entry's fixed ones, and a routine's), the Variant parameters and their count.
using TCriadorDeForm = std::function<QWidget *(QObject *dono, QStringList &lista, const QVariantList &parametros,
                                               int quantidade)>;

// The entries, in their order; names are compared exactly, case included.
QStringList NomesDeFormsCriaveis();
// The fixed parameters of an entry, as its comma text ("Etapa=Aprovação"); empty when none.
QString ParametrosFixosDoForm(const QString &nome);
// Sets the creator of an entry; false for a name the table does not have. An empty creator
// brings back the "not available" one. Returns through `anterior` the one replaced.
bool RegistrarCriadorDeForm(const QString &nome, TCriadorDeForm criador, TCriadorDeForm *anterior = nullptr);
bool CriadorDeFormDisponivel(const QString &nome);

// The window of the entry `nome`, or null for a name the table does not have.
QWidget *CriarFormPorNome(const QString &nome, QObject *dono, const QVariantList &parametros, int quantidade);

// The script's "CriarForm": a routine of the screen language "VCL" with that name (exactly one),
// else the entry of the table; null when neither gives a window.
QWidget *CriarFormDoPrgAgr(const QString &nome, QObject *dono, const QVariantList &parametros, int quantidade);

// The window of a routine (`programa` stands on its PrgAgr row). A routine that extends a
// standard window passes its id to that window through the pending requester, so the window
// runs the routine's program.
QWidget *CriarFormDePrograma(db::Dataset &programa, QStringList &lista, QObject *dono, const QVariantList &parametros,
                             int quantidade, const QString &nomeSolicitante);

// Hooks of higher subsystems: the executor name of a user SQL report (the main window) and
// the base of user-built forms. Unset: no executor, and the form base is not available.
using TObterExecutorDoRelger = std::function<QString(int numero)>;
TObterExecutorDoRelger DefinirObterExecutorDoRelger(TObterExecutorDoRelger obter);
using TCriadorDeFormBase = std::function<QWidget *(QObject *dono, int idPrgAgr, const QVariantList &parametros,
                                                   int quantidade, const QString &nomeSolicitante)>;
TCriadorDeFormBase DefinirCriadorDeFormBase(TCriadorDeFormBase criar);

// The error of a window that is named but not built yet.
[[noreturn]] void JanelaNaoDisponivel(const QString &nome);
